#pragma once

namespace toolkit {

// Draws every window of the program in the classic Windows look (3D push buttons, sunken
// fields, group-box captions on the frame's top line), on every platform. Call once, after the
// application object is made and before any window is.
void UseClassicLook();

} // namespace toolkit
