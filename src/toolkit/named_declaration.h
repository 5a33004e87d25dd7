/*
 * Adds typed overloads of the declaration builders, taking a ControlName or a RowName of a given
 * model class in place of a plain name. Each one unwraps the name and forwards it with the
 * position and size unchanged, so the typed forms add a compile-time check and no behaviour of
 * their own.
 */
#pragma once

// The declaration builders for controls named with their kind: a builder takes only a name of
// the kind it makes, so a window's list of names and its declaration cannot disagree.

#include "toolkit/control_name.h"
#include "toolkit/controls.h"
#include "toolkit/declaration.h"
#include "toolkit/html_view.h"

namespace zeph {

// `Kind` is the model class that the name must carry, while `kind` is the ControlKind enumerator
// of the declaration returned. They are separate parameters because several kinds can share one
// model class.
#define ZEPH_NAMED_BUILDER(builder, Kind, kind)                                                              \
    inline Declare<ControlKind::kind> builder(                                                               \
        ControlName<Kind> name, int left, int top, int width, int height)                                    \
    {                                                                                                        \
        return builder(name.name(), left, top, width, height);                                               \
    }                                                                                                        \
    inline Declare<ControlKind::kind> builder(                                                               \
        const RowName<Kind>& name, int left, int top, int width, int height)                                 \
    {                                                                                                        \
        return builder(name.name(), left, top, width, height);                                               \
    }

// Splitter, GroupBox and PictureButton below all take PlainControl names, matching ModelOf in
// properties.h.
ZEPH_NAMED_BUILDER(edit, EditBox, EditBox)
ZEPH_NAMED_BUILDER(picture_box, PictureBox, PictureBox)
ZEPH_NAMED_BUILDER(button, SuperButton, SuperButton)
ZEPH_NAMED_BUILDER(label, Label, Label)
ZEPH_NAMED_BUILDER(combo, ComboBox, ComboBox)
ZEPH_NAMED_BUILDER(check_box, CheckBox, CheckBox)
ZEPH_NAMED_BUILDER(pages, PageControl, PageControl)
ZEPH_NAMED_BUILDER(splitter, PlainControl, Splitter)
ZEPH_NAMED_BUILDER(group, PlainControl, GroupBox)
ZEPH_NAMED_BUILDER(picture_button, PlainControl, PictureButton)
ZEPH_NAMED_BUILDER(html_view, HtmlView, HtmlView)

#undef ZEPH_NAMED_BUILDER

} // namespace zeph
