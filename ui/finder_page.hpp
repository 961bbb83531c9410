#pragma once
// One tab of the Finder window: its inputs, its search and what it shows.
//
// Results follow the typing: a change of an input restarts a short pause, and
// the search runs when it ends. Only the tab on screen searches; a change on a
// hidden tab waits, and the search runs once, with the inputs as they are then,
// when the tab is shown. Searches take milliseconds, so they run on the
// window's own thread: an input that changes during one is seen only after it.
// A failure of a search or a handler (out of memory) is shown in the page's
// message line, never thrown into Qt.

#include <vector>

#include <QWidget>

#include "ui/finder_fields.hpp"

class QLabel;
class QSettings;
class QTimer;

namespace ohmweave {

class RowsTable;

class FinderPage : public QWidget {
    Q_OBJECT
public:
    // Runs the search now, shown or not, as the pause's end would.
    void refresh();
    // Runs `work` as a handler of this page.
    template <class F>
    void guard(F&& work) noexcept
    {
        in_slot(message_, std::forward<F>(work));
    }

    // Where typing starts when the window opens on this page.
    virtual QWidget* first_field() const = 0;
    // The table of results, if the page has one.
    virtual RowsTable* rows_table() const { return nullptr; }
    // The inputs kept between runs, under the page's own settings group.
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);

protected:
    // `message_name`: the object name of the page's message line.
    FinderPage(const char* message_name, QWidget* parent);

    // An input changed: search after the pause, or when the page is shown.
    void schedule();
    QLabel* message() const { return message_; }
    // Marks the bad field among `fields` (none: the answer was good) and says why in the message line.
    void show_mark(const std::vector<FormField>& fields, const finder::FieldError* error) const;
    void showEvent(QShowEvent* event) override;

private:
    // The inputs kept between runs, by key.
    virtual std::vector<KeptInput> kept() const = 0;
    // Reads the inputs, searches and shows the answer or the bad field.
    virtual void search() = 0;

    QLabel* message_;
    QTimer* pause_;
    bool stale_ = true;  // the inputs changed since the last search
};

}  // namespace ohmweave
