// The label that shows the bomb booster's price.
#pragma once

#include "engine/component.h"

namespace quintet {

class BoompPrice : public eng::ComponentOf<BoompPrice> {
 public:
  static BoompPrice* inst;
  static BoompPrice* GetInst() { return inst; }

  void Awake() override { inst = this; }
  void Start() override;
  void SetPrice(int price);
};

}  // namespace quintet
