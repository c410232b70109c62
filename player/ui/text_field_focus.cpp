#include "player/ui/text_field_focus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zarvo {
namespace {

const char* const kKeyCommandTarget = "keyCommandTarget";

bool takesText(const QWidget* widget)
{
    if (widget->property(kKeyCommandTarget).toBool())
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

} // namespace

bool isTextField(const QWidget* widget)
{
    // The focus may sit on a part of the field (a combo box's line edit, a spin box's
    // editor, an edit's viewport); the field is what counts.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->property(kKeyCommandTarget).toBool())
            return false;
        if (takesText(w))
            return true;
    }
    return false;
}

void markAsKeyCommandTarget(QWidget* widget)
{
    widget->setProperty(kKeyCommandTarget, true);
}

} // namespace zarvo
