/*
 * Shows a table of results whose cells may hold drawn parts or a whole drawing, and lets the user
 * copy or export it. RowsModel owns the finder::Table and serves its text and tint; RowsDelegate
 * fetches the whole Cell from the model and paints parts and drawings itself, leaving plain text
 * to Qt. RowsTable joins the two: set_table replaces the data, sizes the columns and then takes
 * any excess width from a text column. Copying and exporting work from the finder::Table, not from
 * what is painted.
 */
#include "ui/rows_table.hpp"

#include <algorithm>
#include <numeric>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>

#include "ui/finder_fields.hpp"
#include "ui/finder_paint.hpp"

namespace ohmweave {
namespace {

// paint steps by this width and sizeHint reserves it for each part, so both must use the same
// figure.
constexpr int kPartWidth = 128;
constexpr int kRowHeight = 34;

// A row whose parts do not fit, tinted as a bad field is.
QColor alert_colour()
{
    return {255, 214, 214};
}

}  // namespace

void RowsModel::set_table(finder::Table table)
{
    // The table changes between the two reset calls, so attached views drop their old indexes and
    // selection before reading rows whose number may differ.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

// The pointer reaches into table_ and is good only until the next set_table. Null stands for an
// invalid index, a row past the end or a row with fewer cells than there are headers.
const finder::Cell* RowsModel::cell(const QModelIndex& index) const
{
    if (!index.isValid() || std::size_t(index.row()) >= table_.rows.size()) return nullptr;
    const auto& row = table_.rows[std::size_t(index.row())];
    if (std::size_t(index.column()) >= row.size()) return nullptr;
    return &row[std::size_t(index.column())];
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(table_.rows.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(table_.headers.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    const finder::Cell* c = cell(index);
    if (!c) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return to_qt(c->text);
    if (role == Qt::BackgroundRole && c->alert) return QBrush(alert_colour());
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || std::size_t(section) >= table_.headers.size()) return {};
    return to_qt(table_.headers[std::size_t(section)]);
}

void RowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // With any other model the cast gives null and the cell is painted as plain text.
    const auto* model = qobject_cast<const RowsModel*>(index.model());
    const finder::Cell* cell = model ? model->cell(index) : nullptr;
    if (!cell || (cell->parts.empty() && !cell->drawing)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The base class is not called for these cells, so the selection and the tint are filled in
    // here; the selection wins over the alert.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    else if (cell->alert)
        painter->fillRect(option.rect, alert_colour());
    if (cell->drawing) {
        paint_drawing(*painter, option.rect.adjusted(2, 2, -2, -2), *cell->drawing,
                      option.palette.color(QPalette::Text));
        return;
    }
    QRect r = option.rect;
    r.setWidth(kPartWidth);
    for (const auto& part : cell->parts) {
        paint_part(*painter, r.adjusted(2, 1, 0, -1), part);
        // Three parts start 0, 128 and 256 pixels from the cell's left edge.
        r.translate(kPartWidth, 0);
    }
}

QSize RowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const RowsModel*>(index.model());
    const finder::Cell* cell = model ? model->cell(index) : nullptr;
    // Three parts ask for 3 * 128 + 4 = 388 pixels.
    if (cell && !cell->parts.empty()) return {kPartWidth * int(cell->parts.size()) + 4, kRowHeight};
    // A drawing of width 6 asks for 6 * 12 + 8 = 80 pixels, which leaves room for the margin of 2
    // that paint keeps on each side.
    if (cell && cell->drawing) return {int(cell->drawing->width * 12) + 8, kRowHeight};
    return QStyledItemDelegate::sizeHint(option, index);
}

RowsTable::RowsTable(const char* name, QLabel* message, QWidget* parent)
    : QTableView(parent), rows_(new RowsModel(this)), message_(message)
{
    setObjectName(QString::fromLatin1(name));
    // Neither setModel nor setItemDelegate takes ownership, so both objects have the table as
    // their parent.
    setModel(rows_);
    setItemDelegate(new RowsDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setStretchLastSection(true);
}

void RowsTable::set_table(finder::Table table)
{
    rows_->set_table(std::move(table));
    // Must come before fit_width, which starts from the widths set here.
    resizeColumnsToContents();
    fit_width();
    // Sizing to contents took the last column's stretch: give it back now,
    // not at the next change of the table's size.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setStretchLastSection(true);
}

// Sized to their contents the columns can be wider than the view, and the
// last of them (whether the parts fit) would hide behind the scroll bar: the
// widest column of plain text gives up the difference, down to its header's
// width, and elides; its tooltips keep the whole text.
void RowsTable::fit_width()
{
    const auto& table = rows_->table();
    // A column is plain if none of its cells holds parts or a drawing. Cells missing from short
    // rows count as plain, and so does every column of a table without rows.
    const auto plain = [&table](int column) {
        return std::all_of(table.rows.begin(), table.rows.end(), [column](const auto& row) {
            const auto c = std::size_t(column);
            return c >= row.size() || (row[c].parts.empty() && !row[c].drawing);
        });
    };
    int total = 0, widest = -1;
    for (int c = 0; c < rows_->columnCount(); ++c) {
        total += columnWidth(c);
        // Only a strictly wider column takes over, so of equal ones the leftmost gives way.
        if (plain(c) && (widest < 0 || columnWidth(c) > columnWidth(widest))) widest = c;
    }
    const int excess = total - viewport()->width();
    // widest stays -1 when there is no plain column; parts and drawings are not narrowed, and the
    // view scrolls instead.
    if (excess <= 0 || widest < 0) return;
    const int least = std::max(horizontalHeader()->sectionSizeHint(widest), 120);
    // With a view of 800, columns of 900 in total and least at 120, a widest column of 300 shrinks
    // to 200. One of 180 stops at 120, which leaves 40 pixels to scroll.
    if (columnWidth(widest) > least) setColumnWidth(widest, std::max(least, columnWidth(widest) - excess));
}

void RowsTable::copy_selected() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
    // With no row selected the whole table is copied.
    if (rows.empty()) {
        rows.resize(rows_->table().rows.size());
        std::iota(rows.begin(), rows.end(), 0);
    }
    // An empty table leaves the clipboard as it was.
    if (rows.empty()) return;
    // The selection need not come in row order, so the copied text is put back in the table's
    // order.
    std::sort(rows.begin(), rows.end());
    QApplication::clipboard()->setText(to_qt(finder::table_text(rows_->table(), rows, true)));
}

bool RowsTable::export_csv(const QString& path) const
{
    // Written beside the file and renamed over it: a failure leaves the old file whole.
    QSaveFile file(path);
    // The whole table is exported, whatever is selected.
    const QByteArray bytes = QByteArray::fromStdString(finder::table_csv(rows_->table()));
    const bool folder = QFileInfo(path).isDir();
    // The tests stop at the first failure, so commit, which replaces the old file, runs only after
    // every byte was accepted.
    if (folder || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // Read before cancelWriting, so the message tells of the step that failed.
        const QString reason = folder ? QStringLiteral("it is a folder") : file.errorString();
        file.cancelWriting();
        message_->setText(QStringLiteral("Cannot write %1: %2").arg(path, reason));
        return false;
    }
    return true;
}

void RowsTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        in_slot(message_, [this] { copy_selected(); });
        // Returning here keeps QTableView's own copy, which takes just the current cell, from
        // replacing the text.
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ohmweave
