#pragma once

// A desktop on the GTK backend with small test windows declared on the spot, and helpers to
// reach the widgets that the backend made for their controls.

#include "gtk_test_support.h"

#include "toolkit/desktop.h"
#include "toolkit/gtk/gtk_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zeph::gtk::test {

// A whole PNG file of `width` x `height` in one colour.
std::string png_bytes(int width, int height, guint32 rgba = 0x3366ccff);

// The widget with accessible id `id`; a test failure when there is none.
GtkWidget* widget(const std::string& id);

// The first widget of `type` inside `root` (itself included).
GtkWidget* first_of(GtkWidget* root, GType type);

// True when a window manager runs on the display (scripts/with-window-manager starts one).
bool window_manager_running();

// The text of the first label inside the widget `id`.
std::string label_text(const std::string& id);

class GtkBackendTest : public ::testing::Test {
protected:
    GtkBackendTest();

    // Registers a window of 400 x 300 named `name` with these controls.
    void declare(const std::string& name, std::vector<ControlDecl> controls,
        std::function<void(Window&)> bind = nullptr, Frame frame = Frame::Fixed);

    // Loads `name` and waits until it is on the screen.
    Window& show(const std::string& name);

    // Destroys `window` and waits until its widgets are gone.
    void close(Window& window);

    GtkBackend backend;
    Desktop desktop;
};

} // namespace zeph::gtk::test
