// What a window system hands over when something is dropped on the window, as the paths the
// editor takes. A text/uri-list (one URI a line, "#" lines comments) or plain text: a file URI
// of this computer (file:///p, file:/p, file://localhost/p, file://HOSTNAME/p) becomes its path,
// %XX decoded; a path stays a path; anything else (another computer's file, a web address) is
// handed on as it stands, for the editor to refuse by its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bittiler {

std::vector<std::string> DroppedPaths(std::string_view text, std::string_view host_name);

}  // namespace bittiler
