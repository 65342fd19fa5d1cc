/*
 * Makes one blocking HTTP request per Fetch through libcurl, with a handle of its own each time. A
 * transport failure gives status 0 and a sentence; an HTTP error such as 404 is still an answer,
 * with its status and body.
 */
#include "platform/sdl/desktop/curl_score_server.h"

#include <curl/curl.h>

namespace quintet::desktop {

namespace {

// libcurl may call this several times for one body, and treats a return other than the size it
// offered as a failed write.
size_t Append(char* data, size_t size, size_t count, void* to) {
  static_cast<std::string*>(to)->append(data, size * count);
  return size * count;
}

}  // namespace

CurlScoreServer::CurlScoreServer() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Run();
}

CurlScoreServer::~CurlScoreServer() {
  // Stop comes before the global cleanup, just as Run comes after the global set-up.
  Stop();
  curl_global_cleanup();
}

eng::sdk::ServerAnswer CurlScoreServer::Fetch(const std::string& address, const std::string& method,
                                              const std::string& path, const std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) return {0, "", "the network could not be used"};
  std::string url = address + path, answer;
  char problem[CURL_ERROR_SIZE] = "";
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which do not suit a program with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(kConnectSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(kAnswerSeconds));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, problem);
  if (method == "POST") {
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    // libcurl does not copy the body, so it must live until the transfer ends. The explicit size
    // keeps a zero byte from cutting it short.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  CURLcode done = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (done != CURLE_OK)
    return {0, "",
            "no answer from " + address + ": " +
                (problem[0] ? std::string(problem) : curl_easy_strerror(done))};
  return {static_cast<int>(status), answer, ""};
}

}  // namespace quintet::desktop
