#pragma once
// SDL2 and SDL2_ttf are opened at their first call (sdl_library.cpp says why). A windowed run needs both
// within its first frame: opening them ahead, on a thread of their own, overlaps their loading with the
// other modules' start instead of holding up the first SDL call. A call that comes sooner waits for it.

#include <thread>

namespace hr {

// Opens both libraries on a thread of its own, joined when the returned thread goes. A library that
// cannot be opened is left for its first call to report.
std::jthread openSdlAhead();

}  // namespace hr
