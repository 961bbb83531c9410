#pragma once
// The Design tab: values shared across a whole design. The target lines are
// typed or pasted into an editor, one a line; the candidates and limits are
// picked as on the other tabs. Typing only checks the inputs: a refused line
// is named with its number beside the editor (and tinted in it), a bad field
// is marked. Solve finds the fewest distinct values for all the targets,
// which can take seconds, on a thread of its own: the window stays
// responsive, shows that it is working, and takes no second Solve until the
// first has ended (the time limit bounds it). The result shows the shared
// values with their marking and fee, a row for each target, the totals and
// whether the choice is proven optimal, and names the targets nothing meets.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QFutureWatcher>

#include "finder_view/share_rows.hpp"
#include "ui/finder_page.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace ohmweave {

class CandidateFields;

class DesignPage : public FinderPage {
    Q_OBJECT
public:
    // `ask_stock`: the file dialog for a stock file; an empty answer is a cancel.
    DesignPage(std::function<QString()> ask_stock, QWidget* parent);

    QWidget* first_field() const override;
    RowsTable* rows_table() const override { return table_; }
    // Starts solving the inputs as they are, unless a solve is running or an input is refused.
    void solve();

    // What a solve hands back: the result, or why there is none.
    struct Solved {
        std::optional<finder::ShareResult> result;
        std::string failure;
    };

private:
    struct Input {
        finder::ShareRequest request;
        std::vector<finder::ShareTarget> targets;
    };

    void search() override;
    std::vector<KeptInput> kept() const override;
    finder::ShareForm form() const;
    // Reads the inputs and marks the refused ones; the input when none is.
    std::optional<Input> check();
    void mark_targets(const finder::TargetsRefusal* refusal);
    void show_solved();
    void clear_results();

    QPlainTextEdit* targets_;
    QLabel* targets_message_;
    QSpinBox* parts_;
    QSpinBox* parts_per_leg_;
    QLineEdit* min_total_;
    QLineEdit* max_total_;
    QLineEdit* max_error_;
    QLineEdit* time_limit_;
    QPushButton* solve_;
    QProgressBar* busy_;
    QLabel* status_;
    CandidateFields* candidates_;
    QLabel* summary_;
    QLabel* unmet_;
    RowsTable* values_;
    RowsTable* table_;

    std::optional<Input> solving_;  // the inputs of the running or last solve
    QFutureWatcher<Solved>* watcher_;
    QTimer* ticker_;  // shows the seconds a solve has run
    QElapsedTimer elapsed_;
};

}  // namespace ohmweave
