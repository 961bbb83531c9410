#include "ui/edit.hpp"

#include <algorithm>

#include <QKeyEvent>

#include "ui/keys.hpp"

namespace ohmweave {

Edit::Edit(QWidget* parent, int typing_limit) : QLineEdit(parent), typing_limit_(typing_limit)
{
    // textEdited comes only from the user, and before textChanged, so
    // before_ still holds the text as it was when limit_user_edit runs. The
    // current text is read rather than the signal's argument, which is stale
    // once limit_user_edit has replaced the text.
    connect(this, &QLineEdit::textEdited, this, &Edit::limit_user_edit);
    connect(this, &QLineEdit::textChanged, this, [this] { before_ = text(); });
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    if (is_alt_chord(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::limit_user_edit(const QString& edited)
{
    if (edited.size() <= typing_limit_ || edited.size() <= before_.size()) return;
    // The edit replaced before_[prefix, before_.size() - suffix) by
    // edited[prefix, edited.size() - suffix).
    const qsizetype shorter = std::min(before_.size(), edited.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before_[prefix] == edited[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before_[before_.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;
    const qsizetype room = std::max<qsizetype>(0, typing_limit_ - (prefix + suffix));
    const QString inserted = edited.mid(prefix, edited.size() - prefix - suffix).left(room);
    const QString kept = edited.left(prefix) + inserted + edited.right(suffix);
    setText(kept);
    setCursorPosition(int(prefix + inserted.size()));
}

}  // namespace ohmweave
