/*
 * Stores the directory that the host reports as its working directory.
 */
#include "hosts/null/null_host.h"

#include <utility>

namespace bittiler {

NullHost::NullHost(std::filesystem::path working_directory)
    : working_directory_(std::move(working_directory)) {}

}  // namespace bittiler
