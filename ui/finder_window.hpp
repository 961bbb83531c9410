#pragma once
// The Finder window: the best networks for a target, voltage dividers, and the
// colour code both ways, each on its own tab. What a row shows is computed by
// finder_view/finder_rows; this window reads the fields, paints the rows and keeps
// the inputs between runs.
//
// Results follow the typing: every change restarts a short pause, and the
// search runs when it ends. Searches take milliseconds, so they run on the
// window's own thread: an input that changes during one is seen only after
// it, and no result can arrive for input that is no longer there.
// A bad field is marked (its "bad" property, a tinted background) and the
// finder's message is shown in the tab's message line; nothing pops up.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include "finder_view/finder_rows.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSettings;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;

namespace ohmweave {

// A table of finder rows for a view.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void set_table(finder::Table table);
    const finder::Table& table() const { return table_; }
    const finder::Cell* cell(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    finder::Table table_;
};

// Paints a cell's wiring drawing, or its parts as banded resistors with their letter codes.
class RowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// One resistor with its bands, its letter code beside it.
void paint_part(QPainter& painter, const QRect& area, const finder::PartMark& part);
void paint_drawing(QPainter& painter, const QRect& area, const finder::Drawing& drawing, const QColor& ink);

// A widget showing the bands of one part (the colour-code tab).
class BandsView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void set_part(std::optional<finder::PartMark> part);
    const std::optional<finder::PartMark>& part() const { return part_; }
    QSize sizeHint() const override { return {260, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<finder::PartMark> part_;
};

class FinderWindow : public QWidget {
    Q_OBJECT
public:
    // `settings_file`: where the size and last inputs are kept (an INI file).
    // `ask_path(save)`: the file dialog for a stock file (false) or the CSV export (true);
    // an empty answer is a cancel.
    explicit FinderWindow(QString settings_file, QWidget* parent = nullptr,
                          std::function<QString(bool save)> ask_path = {});
    ~FinderWindow() override;

    // Runs the searches of every tab now, as the pause's end would.
    void refresh();
    // Copies the selected rows of the current tab's table as text.
    void copy_rows();
    // Writes the current tab's table as CSV; false with the reason in the message line when it cannot.
    bool export_csv(const QString& path);
    void save_settings() const;

    // The controls, for the tests by object name too.
    QTabWidget* tabs;
    // Networks
    QLineEdit* target;
    QComboBox* series;  // E3 … E192, then "Stock file"
    QLineEdit* stock;
    QLineEdit* min;
    QLineEdit* max;
    QLineEdit* exclude;  // values to leave out, apart by semicolons
    QSpinBox* parts;
    QComboBox* tolerance;
    QSpinBox* top;
    QLabel* best;
    QLabel* networkMessage;
    QTableView* networkTable;
    RowsModel* networkRows;
    // Divider
    QComboBox* way;  // Ratio, Vin/Vout, Vref/Vout
    QLineEdit* ratio;
    QLineEdit* vin;
    QLineEdit* vout;
    QLineEdit* vref;
    QComboBox* dividerSeries;
    QLineEdit* dividerStock;
    QLineEdit* dividerMin;
    QLineEdit* dividerMax;
    QLineEdit* dividerExclude;
    QSpinBox* partsPerLeg;
    QLineEdit* total;
    QLineEdit* minTotal;
    QLineEdit* maxTotal;
    QComboBox* dividerTolerance;
    QLabel* dividerMessage;
    QLabel* dividerSummary;
    QTableView* dividerTable;
    RowsModel* dividerRows;
    // Colour code
    QLineEdit* colourValue;
    QComboBox* colourSeries;
    BandsView* colourBands;
    QLabel* colourCode;
    QLabel* colourMessage;
    QComboBox* bandCount;  // "4 bands", "5 bands"
    std::vector<QComboBox*> bandPickers;
    BandsView* pickedBands;
    QLabel* bandsValue;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* build_networks();
    QWidget* build_divider();
    QWidget* build_colour_code();
    void fill_band_pickers();
    void update_networks();
    void update_divider();
    void enable_wanted() const;
    void update_colour_code();
    void update_bands();
    void mark(const std::vector<QWidget*>& fields, QWidget* bad, QLabel* message, const QString& text);
    QWidget* field_widget(finder::Field field, bool divider) const;
    void load_settings();
    void schedule();
    void choose_stock(QComboBox* box, QLineEdit* path);
    QTableView* current_table() const;
    // The inputs kept between runs, by settings key.
    std::vector<std::pair<const char*, QLineEdit*>> kept_edits() const;
    std::vector<std::pair<const char*, QComboBox*>> kept_boxes() const;

    QString settings_file_;
    std::function<QString(bool)> ask_path_;
    QTimer* pause_;
    finder::NetworkViewer network_viewer_;
    finder::DividerViewer divider_viewer_;
    bool loading_ = false;
};

}  // namespace ohmweave
