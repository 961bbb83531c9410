#include "ui/program.hpp"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QThreadPool>

#include "ui/finder_window.hpp"
#include "ui/guard.hpp"
#include "ui/look.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

namespace ohmweave {

Program::Program(Dialogs& dialogs)
    : form1_(std::make_unique<TForm1>(dialogs)),
      about_box_(std::make_unique<TAboutBox>()),
      form3_(std::make_unique<TForm3>())
{
    form1_->attach(*about_box_, *form3_);
    // The two windows open centred the first time; later they open where the
    // user last left them.
    centre_on_screen(*about_box_);
    centre_on_screen(*form3_);
    add_tools_menu(*form1_, [this, &dialogs] {
        guarded(dialogs, [this] {
            FinderWindow& w = finder();
            w.show();
            w.raise();
            w.activateWindow();
        });
    });
}

void add_tools_menu(TForm1& main, std::function<void()> open_finder)
{
    auto* tools = new QMenu(QStringLiteral("  Tools   "), main.MainMenu1);
    tools->setObjectName(QStringLiteral("Tools1"));
    main.MainMenu1->insertMenu(main.Help1->menuAction(), tools);
    QAction* open = tools->addAction(QStringLiteral("Finder..."));
    open->setObjectName(QStringLiteral("Finder1"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    QObject::connect(open, &QAction::triggered, &main, std::move(open_finder));
}

FinderWindow& Program::finder()
{
    // Made at the first use, so the main window starts as quickly as before.
    if (!finder_) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        finder_ = new FinderWindow(dir.isEmpty() ? QString() : dir + QStringLiteral("/finder.ini"), form1_.get());
    }
    return *finder_;
}

Program::~Program() = default;

namespace {

// Runs `work` once, after `window` has painted its first frame, as soon as
// the event loop turns to waiting for events: the frame is on the screen by
// then and nothing the user did is kept waiting.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* dispatcher = QAbstractEventDispatcher::instance();
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
                disconnect(dispatcher, nullptr, this, nullptr);
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void Program::show()
{
    show_main_window(*form1_);
    // Looking into the icon theme is the slowest part of starting: done
    // once the window is on the screen.
    new AfterFirstFrame(*form1_, use_theme_icon);
}

void show_main_window(TForm1& main)
{
    // The client area is 592 x 472 below the menu bar, whatever height the
    // style and font give the bar: lay the window out once and measure.
    main.ensurePolished();
    main.resize(592, 472);
    main.layout()->activate();
    const int menu_bar = main.height() - main.centralWidget()->height();
    main.resize(592, 472 + menu_bar);
    centre_on_screen(main);
    main.show();
    main.activateWindow();
}

void prepare_application()
{
    // The font list is made the first time a window needs a font, from
    // dozens of configuration files: begun now on a second thread, it is
    // mostly ready by then. The font database is shared and locked, so the
    // window waits for the list only if it is not yet complete.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("ohmweave"));
    QApplication::setWindowIcon(compiled_in_icon());
    use_classic_style();
}

int run_program(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application();

    QtDialogs dialogs;
    Program program(dialogs);
    program.show();
    QApplication::exec();
    // Every end of the program, by Exit or by closing the main window, is a
    // normal one.
    return 0;
}

}  // namespace ohmweave
