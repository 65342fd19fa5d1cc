/*
 * Sends one request to a score server through a client made for that call and waits within the
 * time limits set here; status 0 with a text means it got no answer.
 */
#include "platform/headless/http_score_server.h"

#include <httplib.h>

namespace quintet::sim {

eng::sdk::ServerAnswer HttpScoreServer::Fetch(const std::string& address, const std::string& method,
                                              const std::string& path, const std::string& body) {
  httplib::Client client(address);
  if (!client.is_valid()) return {0, "", "the address " + address + " cannot be reached"};
  client.set_connection_timeout(kConnectSeconds, 0);
  client.set_read_timeout(kAnswerSeconds, 0);
  client.set_write_timeout(kAnswerSeconds, 0);
  // Any method but POST goes out as a GET, without the body.
  httplib::Result result =
      method == "POST" ? client.Post(path, body, "application/json") : client.Get(path);
  if (!result)
    return {0, "", "no answer from " + address + ": " + httplib::to_string(result.error())};
  return {result->status, result->body, ""};
}

}  // namespace quintet::sim
