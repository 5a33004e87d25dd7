/*
 * Drives a real GTK backend for tests: declare() registers a window, show() loads it and spins the
 * main loop until it is mapped, and close() spins until the window and its widget are gone.
 * Widgets are found by accessible id, which for a window is its name.
 */
#include "backend_fixture.h"

#include <gdk/gdkx.h>

namespace zeph::gtk::test {

std::string png_bytes(int width, int height, guint32 rgba)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, rgba);
    return png_file(pixbuf);
}

GtkWidget* widget(const std::string& id)
{
    // The failure is not fatal, so the caller still receives null and has to cope with it.
    GtkWidget* found = find_by_id(id);
    EXPECT_NE(found, nullptr) << "no widget with accessible id " << id;
    return found;
}

// Searches depth first, parents before children. A null root gives null, so label_text() of a
// missing widget ends in "(no label)".
GtkWidget* first_of(GtkWidget* root, GType type)
{
    if (!root)
        return nullptr;
    if (G_TYPE_CHECK_INSTANCE_TYPE(root, type))
        return root;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(root)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(root));
        for (GList* l = children; l && !found; l = l->next)
            found = first_of(GTK_WIDGET(l->data), type);
        // Frees the list alone; the widgets still belong to their container.
        g_list_free(children);
    }
    return found;
}

bool window_manager_running()
{
    // GDK reports "unknown" when it finds no window manager.
    return std::string(gdk_x11_screen_get_window_manager_name(gdk_screen_get_default())) != "unknown";
}

std::string label_text(const std::string& id)
{
    GtkWidget* label = first_of(widget(id), GTK_TYPE_LABEL);
    return label ? gtk_label_get_text(GTK_LABEL(label)) : "(no label)";
}

GtkBackendTest::GtkBackendTest()
    : backend({ "", "" })
    , desktop(
          backend, [](const std::string& path) { return path == "none" ? std::string() : png_bytes(16, 16); })
{
}

void GtkBackendTest::declare(const std::string& name, std::vector<ControlDecl> controls,
    std::function<void(Window&)> bind, Frame frame)
{
    desktop.register_window(name,
        {
            [name, controls, frame] {
                // Name, controls and frame are captured by copy, because this runs when the window
                // is loaded, after declare() has returned.
                WindowDecl decl = window(name, 400, 300).caption("窗口 " + name).frame(frame);
                decl.add(controls);
                return decl;
            },
            std::move(bind),
        });
}

Window& GtkBackendTest::show(const std::string& name)
{
    Window* window = desktop.load_window(name);
    EXPECT_NE(window, nullptr);
    GtkWidget* top = find_by_id(name);
    EXPECT_TRUE(spin_until([top] { return top && gtk_widget_get_mapped(top); }));
    spin_for(50);
    return *window;
}

void GtkBackendTest::close(Window& window)
{
    // Copied first, since the window may be deleted while the loop spins and the condition still
    // needs its name.
    std::string name = window.name();
    desktop.destroy_window(window);
    spin_until([this, name] { return !desktop.find_window(name) && !find_by_id(name); });
}

} // namespace zeph::gtk::test
