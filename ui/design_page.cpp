/*
 * Reads a list of targets with their limits, solves them together on a pool thread and shows the
 * values and networks found. Edits only lead to check(), which marks bad input; the button or
 * Ctrl+Return runs solve(), which goes on only when check() returns an input. That input is kept
 * in solving_ while the job works on copies, and watcher_ brings the answer back to show_solved()
 * on the page's own thread. One solve runs at a time, so solving_ still matches the answer when it
 * arrives, whatever was edited meanwhile.
 */
#include "ui/design_page.hpp"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBlock>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include "finder/input_error.hpp"
#include "ui/candidate_fields.hpp"
#include "ui/rows_table.hpp"

namespace ohmweave {
namespace {

// The editor's starting text. The bytes c2 b1 are UTF-8 for the ± sign, so it has to be read with
// fromUtf8(). The literal is broken before the 2 because a hex escape takes every hex digit that
// follows, and the 2 would become part of it.
constexpr const char* kExample =
    "# one target a line: NAME, then what it wants, then its own limit if any\n"
    "pullup  4k7\n"
    "led     680 \xc2\xb1"
    "2\n"
    "sense   ratio 0.25\n"
    "fb      vref 0.8 vout 3V3\n";

// Serves as the tip and as the placeholder, which appears only when the editor is empty. No break
// is needed after the escape here, since P is not a hex digit.
constexpr const char* kForms =
    "A line is NAME, then one of\n"
    "  VALUE          a resistance\n"
    "  ratio R        a divider, R2 / (R1 + R2)\n"
    "  vin V vout V   a divider, Vout / Vin\n"
    "  vref V vout V  a divider, Vref / Vout\n"
    "and \xc2\xb1PCT for a limit of its own.";

// Runs on a thread of the pool; the solver's refusals and failures become the answer.
DesignPage::Solved solve_design(const std::vector<finder::ShareTarget>& targets,
                                const std::vector<finder::StockItem>& items, const finder::ShareOptions& options)
{
    // Either result is set or failure holds a text; show_solved() tells the two apart by result
    // alone.
    DesignPage::Solved s;
    try {
        s.result = finder::share(targets, items, options);
    } catch (const finder::InputError& e) {
        // Caught ahead of the general case so that a refusal of the input reads as it stands,
        // without the "Failure: " put before other errors.
        s.failure = e.what();
    } catch (const std::exception& e) {
        s.failure = std::string("Failure: ") + e.what();
    } catch (...) {
        s.failure = "Failure: the solver stopped";
    }
    return s;
}

}  // namespace

DesignPage::DesignPage(std::function<QString()> ask_stock, QWidget* parent)
    : FinderPage("designMessage", parent), watcher_(new QFutureWatcher<Solved>(this)), ticker_(new QTimer(this))
{
    targets_ = named(new QPlainTextEdit(QString::fromUtf8(kExample), this), "designTargets");
    targets_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    targets_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the editor for the next field instead of typing a tab character.
    targets_->setTabChangesFocus(true);
    targets_->setPlaceholderText(QString::fromUtf8(kForms));
    targets_->setToolTip(QString::fromUtf8(kForms));
    targets_message_ = message_line(this, "designTargetsMessage");

    parts_ = named(new QSpinBox(this), "designParts");
    // The bounds come from the finder's own constants, so the box can't offer a number above its
    // maximum.
    parts_->setRange(1, finder::kMaxShareParts);
    parts_->setValue(2);
    parts_per_leg_ = named(new QSpinBox(this), "designPartsPerLeg");
    parts_per_leg_->setRange(1, finder::kMaxPartsPerLeg);
    min_total_ = line(this, "designMinTotal", "1k");
    max_total_ = line(this, "designMaxTotal", "1M");
    max_error_ = line(this, "maxError", "1");
    time_limit_ = line(this, "timeLimit", "60");
    solve_ = named(new QPushButton(QStringLiteral("Sol&ve"), this), "designSolve");
    solve_->setToolTip(QStringLiteral("Ctrl+Return"));
    busy_ = named(new QProgressBar(this), "designBusy");
    busy_->setRange(0, 0);  // no measure of how far: it only moves
    busy_->setTextVisible(false);
    busy_->setMaximumWidth(120);
    busy_->hide();
    status_ = named(new QLabel(this), "designStatus");

    auto* parts_row = new QHBoxLayout;
    parts_row->addWidget(parts_);
    parts_row->addSpacing(12);
    parts_row->addWidget(new QLabel(QStringLiteral("per divider leg"), this));
    parts_row->addWidget(parts_per_leg_);
    parts_row->addStretch();
    auto* totals_row = new QHBoxLayout;
    totals_row->addWidget(min_total_);
    totals_row->addWidget(new QLabel(QStringLiteral("to"), this));
    totals_row->addWidget(max_total_);
    auto* limits_row = new QHBoxLayout;
    limits_row->addWidget(max_error_);
    auto* time_label = new QLabel(QStringLiteral("Time &limit s"), this);
    time_label->setBuddy(time_limit_);
    limits_row->addWidget(time_label);
    limits_row->addWidget(time_limit_);
    auto* solve_row = new QHBoxLayout;
    solve_row->addWidget(solve_);
    solve_row->addWidget(busy_);
    solve_row->addWidget(status_, 1);
    auto* options = new QFormLayout;
    add_row(options, "&Parts a network", parts_, parts_row);
    add_row(options, "Divider t&otal", min_total_, totals_row);
    add_row(options, "Max &error %", max_error_, limits_row);
    options->addRow(solve_row);
    // A refused line is named beside the editor.
    options->addRow(targets_message_);

    auto* targets_label = new QLabel(QStringLiteral("&Targets, one a line"), this);
    targets_label->setBuddy(targets_);
    auto* editor = new QVBoxLayout;
    editor->addWidget(targets_label);
    editor->addWidget(targets_, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(editor, 3);
    top->addSpacing(12);
    top->addLayout(options, 2);

    // The inputs above, the results below; the person moves the line between them.
    auto* inputs = new QWidget(this);
    // Shares the page's message line, so a failed Browse is reported in the same place as the
    // page's other messages. The prefix gives names such as "designSeries".
    candidates_ = new CandidateFields(QStringLiteral("design"), std::move(ask_stock), message(), inputs);
    auto* inputs_layout = new QVBoxLayout(inputs);
    inputs_layout->setContentsMargins(0, 0, 0, 0);
    inputs_layout->addLayout(top, 1);
    inputs_layout->addWidget(candidates_);
    inputs_layout->addWidget(message());

    auto* results = new QWidget(this);
    summary_ = named(new QLabel(results), "designSummary");
    summary_->setTextFormat(Qt::PlainText);  // names, a stock file's name or labels may hold "<"
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    unmet_ = message_line(results, "designUnmet");
    values_ = new RowsTable("designValues", message(), results);
    table_ = new RowsTable("designTable", message(), results);
    auto* tables = new QSplitter(Qt::Horizontal, results);
    tables->addWidget(values_);
    tables->addWidget(table_);
    tables->setStretchFactor(0, 2);
    tables->setStretchFactor(1, 3);
    // Neither table can be dragged down to nothing and lost from view.
    tables->setChildrenCollapsible(false);
    // The targets nothing meets stand beside the totals, so that neither takes a line of its own for nothing.
    auto* totals = new QHBoxLayout;
    totals->addWidget(summary_, 1, Qt::AlignTop);
    totals->addWidget(unmet_, 1, Qt::AlignTop);
    auto* results_layout = new QVBoxLayout(results);
    results_layout->setContentsMargins(0, 0, 0, 0);
    results_layout->addLayout(totals);
    results_layout->addWidget(tables, 1);

    auto* page = new QSplitter(Qt::Vertical, this);
    page->addWidget(inputs);
    page->addWidget(results);
    page->setStretchFactor(0, 1);
    page->setStretchFactor(1, 2);
    page->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);

    // Connected after the fields have their starting values, so that building the page schedules
    // nothing.
    connect(targets_, &QPlainTextEdit::textChanged, this, &DesignPage::schedule);
    for (QLineEdit* e : {min_total_, max_total_, max_error_, time_limit_})
        connect(e, &QLineEdit::textChanged, this, &DesignPage::schedule);
    for (QSpinBox* s : {parts_, parts_per_leg_}) connect(s, &QSpinBox::valueChanged, this, &DesignPage::schedule);
    connect(candidates_, &CandidateFields::changed, this, &DesignPage::schedule);
    connect(solve_, &QPushButton::clicked, this, [this] { guard([this] { solve(); }); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // The keys work while the focus is on this page or a widget in it, so they don't start a solve
    // from elsewhere in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { guard([this] { solve(); }); });
    // Four ticks a second keep the whole seconds shown at most about a quarter of a second late.
    ticker_->setInterval(250);
    connect(ticker_, &QTimer::timeout, this, [this] {
        guard([this] {
            // Rounds to the nearest second: 2750 ms is 2.75 and shows as 3.
            status_->setText(QStringLiteral("Solving\u2026 %1 s").arg(double(elapsed_.elapsed()) / 1000, 0, 'f', 0));
        });
    });
    // The signal arrives through the event loop of the page's thread, so show_solved() may touch
    // the widgets although the job ran elsewhere.
    connect(watcher_, &QFutureWatcher<Solved>::finished, this, [this] { guard([this] { show_solved(); }); });
}

QWidget* DesignPage::first_field() const
{
    return targets_;
}

// The texts are passed on unread; check() leaves it to the finder to parse them and name the bad
// one.
finder::ShareForm DesignPage::form() const
{
    finder::ShareForm f;
    f.targets = targets_->toPlainText().toStdString();
    f.candidates = candidates_->form();
    f.parts = parts_->value();
    f.parts_per_leg = parts_per_leg_->value();
    f.min_total = min_total_->text().toStdString();
    f.max_total = max_total_->text().toStdString();
    f.max_error = max_error_->text().toStdString();
    f.time_limit = time_limit_->text().toStdString();
    return f;
}

std::optional<DesignPage::Input> DesignPage::check()
{
    const finder::ShareForm f = form();
    auto request = finder::read_share_request(finder::field_texts(f));
    // The targets are read even when another field was refused, so that a bad field and a bad line
    // are marked in one go.
    auto targets = finder::read_targets_text(f.targets);
    const auto* error = std::get_if<finder::FieldError>(&request);
    using finder::Field;
    // The same error goes to both sets of fields, and each marks only a field of its own. A null
    // error clears the marks of an earlier check.
    candidates_->mark(error);
    show_mark({{Field::MinTotal, min_total_},
               {Field::MaxTotal, max_total_},
               {Field::MaxError, max_error_},
               {Field::TimeLimit, time_limit_}},
              error);
    const auto* refusal = std::get_if<finder::TargetsRefusal>(&targets);
    mark_targets(refusal);
    if (error || refusal) return std::nullopt;
    // Past the return above both variants hold their good alternative, so the two gets can't
    // throw, and moving out avoids copying the lists.
    return Input{std::get<finder::ShareRequest>(std::move(request)),
                 std::get<std::vector<finder::ShareTarget>>(std::move(targets))};
}

// Null clears the message and the mark.
void DesignPage::mark_targets(const finder::TargetsRefusal* refusal)
{
    targets_message_->setText(refusal ? to_qt(refusal->message) : QString());
    QList<QTextEdit::ExtraSelection> marks;
    if (refusal && refusal->line > 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(targets_->document()->findBlockByNumber(int(refusal->line) - 1));
        mark.format.setBackground(QColor(0xff, 0xd6, 0xd6));
        // Colours the whole width of the line, although the cursor selects no text.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    // Replaces the earlier list, so an empty one removes the old mark.
    targets_->setExtraSelections(marks);
}

void DesignPage::search()
{
    // Called for its marks alone: the input it returns is dropped, and an edit never starts a
    // solve.
    check();
}

void DesignPage::solve()
{
    // The disabled button doesn't stop the shortcut, so this line is what keeps a second solve
    // from starting and from replacing solving_ under the first.
    if (watcher_->isRunning()) return;
    auto input = check();
    if (!input) return;
    solving_ = std::move(input);
    // The solve works on copies of its own, so that it needs nothing of the
    // page, which may be gone before it ends.
    auto promise = std::make_shared<QPromise<Solved>>();
    watcher_->setFuture(promise->future());
    // Started here and not in the job, so that isRunning() is true at once, even while the job
    // waits for a free thread.
    promise->start();
    // The shared pointer keeps the promise alive until the job ends. The captures copy the
    // targets, items and options, so later changes to solving_ don't reach the job.
    QThreadPool::globalInstance()->start([promise, targets = solving_->targets,
                                          items = solving_->request.candidates.items,
                                          options = solving_->request.options] {
        // Nothing may escape the pool's thread; without memory for an answer the page says there is none.
        try {
            // solve_design() turns the solver's exceptions into an answer, but storing that answer
            // can still throw when memory runs out.
            promise->addResult(solve_design(targets, items, options));
        } catch (...) {
        }
        // Has to be reached with or without a result: the watcher reports the end only after it,
        // and until then the button stays disabled.
        promise->finish();
    });
    // The job may already be done here, but its end is delivered through the event loop, so
    // show_solved() can't run before these lines have.
    solve_->setEnabled(false);
    busy_->show();
    status_->setText(QStringLiteral("Solving\u2026"));
    elapsed_.start();
    ticker_->start();
}

void DesignPage::show_solved()
{
    // Stopped first, so that no later tick writes "Solving" over the final status.
    ticker_->stop();
    busy_->hide();
    solve_->setEnabled(true);
    const QFuture<Solved> future = watcher_->future();
    const double seconds = double(elapsed_.elapsed()) / 1000;
    // A job that couldn't store its answer leaves no result to take, and a failure text stands in
    // for it.
    const Solved solved = future.resultCount() > 0 ? future.result() : Solved{{}, "Failure: the solve gave no answer"};
    if (!solved.result) {
        // The tables of an earlier solve would otherwise stay beside the failure of this one.
        clear_results();
        status_->clear();
        status_->setToolTip(QString());
        message()->setText(to_qt(solved.failure));
        return;
    }
    const finder::ShareResult& result = *solved.result;
    // Uses the input the solve began with and not the fields, which may have been edited since.
    // solving_ is set, because solve() fills it before it starts a job.
    auto view = finder::share_view(solving_->request, solving_->targets, result);
    const auto& stats = result.stats;
    // This is the time from the start in solve() to here, waiting for a thread included; the tip
    // gives the solver's own time.
    status_->setText(QStringLiteral("Solved in %1 s").arg(seconds, 0, 'f', 2));
    status_->setToolTip(
        QStringLiteral("%1 candidates, %2 columns, %3 rows; %4 solver runs, %5 nodes, %6 s in the solver")
            .arg(stats.candidates)
            .arg(stats.columns)
            .arg(stats.rows)
            .arg(stats.solves)
            .arg(stats.nodes)
            .arg(stats.seconds, 0, 'f', 3));
    summary_->setText(with_lines(to_qt(view.summary + "\n" + view.reach), view.stock));
    unmet_->setText(to_qt(view.unmet));
    // The tables are moved out of the view, so nothing may read them from it after this.
    values_->set_table(std::move(view.values));
    table_->set_table(std::move(view.targets));
}

// Leaves the status and the message line alone; the caller sets those.
void DesignPage::clear_results()
{
    summary_->clear();
    unmet_->clear();
    values_->set_table({});
    table_->set_table({});
}

std::vector<KeptInput> DesignPage::kept() const
{
    // The candidates' keys come first and the page's own join them in one list, so the names must
    // differ: "min" is the range's, "min_total" the divider's. Results are not kept.
    auto kept = candidates_->kept();
    kept.insert(kept.end(), {{"targets", targets_},
                             {"parts", parts_},
                             {"parts_per_leg", parts_per_leg_},
                             {"min_total", min_total_},
                             {"max_total", max_total_},
                             {"max_error", max_error_},
                             {"time_limit", time_limit_}});
    return kept;
}

}  // namespace ohmweave
