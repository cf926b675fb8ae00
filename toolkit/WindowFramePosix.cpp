#include "toolkit/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

// Qt 6 hands out its X connection; the Qt 5 build is the Windows programs'.
#if QT_VERSION_MAJOR >= 6
#define CROSSWORD_X11_HINTS QT_CONFIG(xcb)
#else
#define CROSSWORD_X11_HINTS 0
#endif

#if CROSSWORD_X11_HINTS
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#endif

namespace toolkit {

void AskForToolWindowFrame([[maybe_unused]] QWidget* window) {
#if CROSSWORD_X11_HINTS
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    // Qt always adds resizing to the functions it asks for, and a resize handle to the
    // decorations; these are the Motif hints of a fixed tool window.
    enum : std::uint32_t {
        kFunctions = 1,
        kDecorations = 2,
        kMove = 4,
        kClose = 32,
        kBorder = 2,
        kTitle = 8,
    };
    const std::array<std::uint32_t, 5> hints = {kFunctions | kDecorations, kMove | kClose,
                                                kBorder | kTitle, 0, 0};
    xcb_connection_t* connection = x11->connection();
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof kName - 1, kName);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
#endif
}

} // namespace toolkit
