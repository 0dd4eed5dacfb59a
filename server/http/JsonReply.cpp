/*
 * Sets the status and a JSON body on an httplib response; error replies take their body from
 * RequestError.
 */
#include "JsonReply.h"

#include <httplib.h>

namespace quillmere::server {

void replyJson(httplib::Response &response, int status, const std::string &body)
{
    response.status = status;
    response.set_content(body, "application/json");
}

void replyError(httplib::Response &response, const RequestError &error)
{
    replyJson(response, error.status, error.body());
}

} // namespace quillmere::server
