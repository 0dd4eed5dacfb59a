/*
 * Declares the helpers that write a status and JSON body into an httplib response.
 */
#pragma once

#include "RequestError.h"

namespace httplib {
struct Response;
}

namespace quillmere::server {

void replyJson(httplib::Response &response, int status, const std::string &body);
void replyError(httplib::Response &response, const RequestError &error);

} // namespace quillmere::server
