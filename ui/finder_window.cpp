/*
 * Builds the Finder window around its tabs and sends the buttons, keys and show and hide events to
 * the page on screen. Handlers run through that page's guard(), so a failure appears in its
 * message line. Saving and loading both walk pages_, which pairs a page with its settings group.
 * Settings are loaded once the pages exist, and written when the window is hidden and again when
 * it is destroyed.
 */
#include "ui/finder_window.hpp"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/colour_page.hpp"
#include "ui/design_page.hpp"
#include "ui/divider_page.hpp"
#include "ui/networks_page.hpp"
#include "ui/rows_table.hpp"

namespace ohmweave {

FinderWindow::FinderWindow(QString settings_file, QWidget* parent, std::function<QString(bool)> ask_path)
    : QWidget(parent, Qt::Window), settings_file_(std::move(settings_file)), ask_path_(std::move(ask_path))
{
    setObjectName(QStringLiteral("FinderWindow"));
    setWindowTitle(QStringLiteral("Finder"));
    if (!ask_path_) {
        ask_path_ = [this](bool save) {
            return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QString(),
                                                       QStringLiteral("CSV files (*.csv)"))
                        : QFileDialog::getOpenFileName(this, QStringLiteral("Stock file"));
        };
    }
    // Captures the window rather than the function, so a page's question goes through ask_path_ as
    // it stands at that moment.
    const auto ask_stock = [this] { return ask_path_(false); };
    tabs_ = named(new QTabWidget(this), "tabs");
    // The order must match the addTab() calls below. The names are the groups in the settings
    // file, so changing one loses sight of the inputs kept under the old name.
    pages_ = {{"networks", new NetworksPage(ask_stock, tabs_)},
              {"divider", new DividerPage(ask_stock, tabs_)},
              {"colour", new ColourPage(tabs_)},
              {"design", new DesignPage(ask_stock, tabs_)}};
    tabs_->addTab(pages_[0].second, QStringLiteral("&Networks"));
    tabs_->addTab(pages_[1].second, QStringLiteral("&Divider"));
    tabs_->addTab(pages_[2].second, QStringLiteral("&Colour code"));
    tabs_->addTab(pages_[3].second, QStringLiteral("Desi&gn"));
    auto* copy = named(new QPushButton(QStringLiteral("Copy rows"), this), "copyRows");
    auto* csv = named(new QPushButton(QStringLiteral("Export CSV..."), this), "exportCsv");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(csv);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { current_page()->guard([this] { copy_rows(); }); });
    connect(csv, &QPushButton::clicked, this, [this] {
        current_page()->guard([this] {
            const QString path = ask_path_(true);
            if (!path.isEmpty()) export_csv(path);
        });
    });
    (new SelectOnEntry(this))->watch_edits_of(this);

    resize(900, 560);
    // Comes after resize(), so that a kept size replaces 900 by 560, and before the focus is set,
    // since it may change the current tab.
    load_settings();
    // Typing starts in the first field of the shown tab; the pages search when shown.
    current_page()->first_field()->setFocus();
}

FinderWindow::~FinderWindow()
{
    // An exception that left a destructor would end the program, so a failed save is dropped here.
    try {
        save_settings();
    } catch (...) {
    }
}

FinderPage* FinderWindow::current_page() const
{
    // The cast is not checked at run time: it holds because the tabs added are the FinderPage
    // objects of pages_. A tab of another type would break it.
    return static_cast<FinderPage*>(tabs_->currentWidget());
}

void FinderWindow::refresh()
{
    current_page()->refresh();
}

void FinderWindow::copy_rows()
{
    if (RowsTable* table = current_page()->rows_table()) table->copy_selected();
}

bool FinderWindow::export_csv(const QString& path)
{
    RowsTable* table = current_page()->rows_table();
    // A page without a table gives false too.
    return table && table->export_csv(path);
}

void FinderWindow::keyPressEvent(QKeyEvent* event)
{
    // A key press reaches the window when the focused widget leaves it unhandled, so a line edit
    // can still copy its own selected text.
    if (event->matches(QKeySequence::Copy)) {
        current_page()->guard([this] { copy_rows(); });
        return;
    }
    // A tool window: Escape puts it away, as it does a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FinderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Opened (not given back by the window system): the field typing starts
    // in holds the kept value, which typing should replace.
    if (event->spontaneous()) return;
    current_page()->guard([this] {
        if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) edit->selectAll();
    });
}

void FinderWindow::hideEvent(QHideEvent* event)
{
    current_page()->guard([this] { save_settings(); });
    QWidget::hideEvent(event);
}

void FinderWindow::save_settings() const
{
    // An empty file name turns keeping off, here and in load_settings().
    if (settings_file_.isEmpty()) return;
    QSettings s(settings_file_, QSettings::IniFormat);
    s.setValue("finder/size", size());
    s.setValue("finder/tab", tabs_->currentIndex());
    for (const auto& [group, page] : pages_) {
        // The group prefixes the page's keys, so two pages may use the same key. It must be closed
        // before the next page, or the groups would nest.
        s.beginGroup(QString::fromLatin1(group));
        page->save(s);
        s.endGroup();
    }
}

void FinderWindow::load_settings()
{
    if (settings_file_.isEmpty()) return;
    QSettings s(settings_file_, QSettings::IniFormat);
    // Width and height are each raised to the minimum on their own: a kept 350 by 700 opens as 400
    // by 700.
    if (s.contains("finder/size")) resize(s.value("finder/size").toSize().expandedTo(QSize(400, 300)));
    for (const auto& [group, page] : pages_) {
        s.beginGroup(QString::fromLatin1(group));
        page->restore(s);
        s.endGroup();
    }
    const int tab = s.value("finder/tab", 0).toInt();
    // A kept index that no longer names a tab, such as 4 with four tabs, is passed over and the
    // current tab stays.
    if (tab >= 0 && tab < tabs_->count()) tabs_->setCurrentIndex(tab);
}

}  // namespace ohmweave
