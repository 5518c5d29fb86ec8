#pragma once
// One part of a multipart form body, as a route with Body::form sees it.

#include <string>

namespace tevra::http {

struct FormPart {
  std::string name;          // the form field
  std::string filename;      // empty for a plain field
  std::string content_type;  // as the sender labelled it; may be empty
  std::string content;
};

}  // namespace tevra::http
