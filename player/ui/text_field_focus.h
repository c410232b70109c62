#pragma once

class QWidget;

namespace zarvo {

// Whether a widget takes typed text: a line edit, a text or plain-text edit, a spin box
// or date/time edit, or an editable combo box, whether or not it is read-only, and any
// widget inside one (a combo box's own line edit, an edit's viewport). Keys typed there
// belong to the field, never to the keyboard commands. A read-only field made to take
// the keys for the commands (the catalogue's category box) says so with
// markAsKeyCommandTarget and is not a text field here.
bool isTextField(const QWidget* widget);

void markAsKeyCommandTarget(QWidget* widget);

} // namespace zarvo
