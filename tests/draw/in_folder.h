#pragma once
// The shared folder helpers, under the names the drawing tests use.

#include "support/temp_folder.h"

namespace torikago::draw::testing {

using torikago::testing::InFolder;
using torikago::testing::TempFolder;

}  // namespace torikago::draw::testing
