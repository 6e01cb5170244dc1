// The boards makeboard can photograph.
#pragma once

#include "photo.h"

namespace makeboard {

Photo vx7310Photo(); // digital I/O board, the application's own picture
Photo ax1608Photo(); // analog input board

} // namespace makeboard
