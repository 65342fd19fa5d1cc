// The label that shows the delete booster's price.
#pragma once

#include "engine/component.h"

namespace quintet {

class DeletePrice : public eng::ComponentOf<DeletePrice> {
 public:
  static DeletePrice* inst;
  static DeletePrice* GetInst() { return inst; }

  void Awake() override { inst = this; }
  void Start() override;
  void SetPrice(int price);
};

}  // namespace quintet
