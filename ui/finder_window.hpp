#pragma once
// The Finder window: the best networks for a target, voltage dividers, the
// colour code both ways, and values shared across a design, each on a tab of
// its own (finder_page.hpp says how a tab follows the typing). The window
// holds the tabs, copies and exports the current tab's rows, keeps its size,
// its tab and the tabs' inputs between runs, and selects the text of the
// field typing starts in when it opens, so that typing replaces the kept value.
//
// The controls are found by object name ("target", "dividerMin", "networkTable" …).

#include <functional>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

class QTabWidget;

namespace ohmweave {

class FinderPage;

class FinderWindow : public QWidget {
    Q_OBJECT
public:
    // `settings_file`: where the size and last inputs are kept (an INI file).
    // `ask_path(save)`: the file dialog for a stock file (false) or the CSV export (true);
    // an empty answer is a cancel.
    explicit FinderWindow(QString settings_file, QWidget* parent = nullptr,
                          std::function<QString(bool save)> ask_path = {});
    ~FinderWindow() override;

    // Runs the current tab's search now, as the pause's end would.
    void refresh();
    // Copies the selected rows of the current tab's table as text (every row when none is).
    void copy_rows();
    // Writes the current tab's table as CSV; false with the reason in the message line when it cannot.
    bool export_csv(const QString& path);
    void save_settings() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    FinderPage* current_page() const;
    void load_settings();

    QString settings_file_;
    std::function<QString(bool)> ask_path_;
    QTabWidget* tabs_;
    std::vector<std::pair<const char*, FinderPage*>> pages_;  // by settings group, in tab order
};

}  // namespace ohmweave
