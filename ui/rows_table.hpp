#pragma once
// A table of finder rows: the model, the delegate that paints a cell's parts
// or wiring, and the view, which copies whole rows and writes the table as CSV.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "finder_view/finder_rows.hpp"

class QLabel;

namespace ohmweave {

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

class RowsTable : public QTableView {
    Q_OBJECT
public:
    // `message`: the page's message line, where a failure to copy or to write is shown.
    RowsTable(const char* name, QLabel* message, QWidget* parent);

    void set_table(finder::Table table);
    const RowsModel& rows() const { return *rows_; }
    // The selected rows (every row when none is), headers first, as text on the clipboard.
    void copy_selected() const;
    // Writes the table as CSV through a file beside `path` renamed over it, so
    // that a failed write leaves no half file; a folder is refused. False with
    // the reason in the message line when it cannot.
    bool export_csv(const QString& path) const;

protected:
    // Ctrl+C copies the selected rows (the view's own would copy the current cell only).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fit_width();

    RowsModel* rows_;
    QLabel* message_;
};

}  // namespace ohmweave
