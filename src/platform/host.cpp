/*
 * Gives hosts a default problem report: one prefixed line on stderr.
 */
#include "platform/host.h"

#include <iostream>

namespace bittiler {

void Host::ReportProblem(std::string_view line) {
  std::cerr << "bittiler: " << line << "\n";
}

}  // namespace bittiler
