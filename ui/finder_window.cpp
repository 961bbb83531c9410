#include "ui/finder_window.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace ohmweave {
namespace {

using finder::Field;

constexpr int kPauseMs = 150;
constexpr int kPartWidth = 128;
constexpr int kRowHeight = 34;

QString qt(const std::string& s)
{
    return QString::fromStdString(s);
}

QColor colour_of(const std::string& band)
{
    const auto c = finder::band_rgb(band);
    return QColor(c.r, c.g, c.b);
}

QStringList series_names()
{
    return {"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
}

QComboBox* tolerance_box(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems({"default", "20", "10", "5", "2", "1", "0.5", "0.25", "0.1", "0.05"});
    return box;
}

QComboBox* series_box(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(series_names());
    box->setCurrentText("E24");
    return box;
}

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* line(QWidget* parent, const char* name, const char* text)
{
    auto* e = named(new QLineEdit(QString::fromUtf8(text), parent), name);
    return e;
}

QLabel* message_line(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(170, 0, 0));
    l->setPalette(p);
    return l;
}

// A form row whose label's Alt+letter moves the focus to `buddy`.
void add_row(QFormLayout* form, const char* text, QWidget* buddy, QLayout* row = nullptr)
{
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setBuddy(buddy);
    if (row)
        form->addRow(l, row);
    else
        form->addRow(l, buddy);
}

QLineEdit* exclude_line(QWidget* parent, const char* name)
{
    auto* e = line(parent, name, "");
    e->setPlaceholderText(QStringLiteral("values to leave out, apart by ; (4k7; 10k)"));
    // The field's own tip, given back when a mark is cleared.
    e->setProperty("hint", e->placeholderText());
    e->setToolTip(e->placeholderText());
    return e;
}

// The candidates' range, "min to max".
QHBoxLayout* range_row(QWidget* parent, QLineEdit* min, QLineEdit* max)
{
    auto* range = new QHBoxLayout;
    range->addWidget(min);
    range->addWidget(new QLabel(QStringLiteral("to"), parent));
    range->addWidget(max);
    return range;
}

QTableView* table_view(QWidget* parent, const char* name, RowsModel* model)
{
    auto* v = named(new QTableView(parent), name);
    v->setModel(model);
    v->setItemDelegate(new RowsDelegate(v));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setDefaultSectionSize(kRowHeight);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

finder::CandidateForm candidate_form(QComboBox* series, QLineEdit* stock, QLineEdit* min, QLineEdit* max,
                                     QLineEdit* exclude, QComboBox* tolerance)
{
    finder::CandidateForm f;
    f.series = series->currentText().toStdString();
    f.stock = stock->text().trimmed().toStdString();
    f.min = min->text().toStdString();
    f.max = max->text().toStdString();
    f.exclude = exclude->text().toStdString();
    f.tolerance = tolerance->currentIndex() <= 0 ? std::string() : tolerance->currentText().toStdString();
    return f;
}

// Runs a slot's work; a failure (out of memory) is shown in the message line, never thrown into Qt.
template <class F>
void in_slot(QLabel* message, F&& work) noexcept
{
    try {
        work();
    } catch (const std::exception& e) {
        try {
            message->setText(QStringLiteral("Failure: ") + QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
}

}  // namespace

// ---- model and painting ----

void RowsModel::set_table(finder::Table table)
{
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

const finder::Cell* RowsModel::cell(const QModelIndex& index) const
{
    if (!index.isValid() || std::size_t(index.row()) >= table_.rows.size()) return nullptr;
    const auto& row = table_.rows[std::size_t(index.row())];
    if (std::size_t(index.column()) >= row.size()) return nullptr;
    return &row[std::size_t(index.column())];
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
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
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return qt(c->text);
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || std::size_t(section) >= table_.headers.size()) return {};
    return qt(table_.headers[std::size_t(section)]);
}

void paint_part(QPainter& painter, const QRect& area, const finder::PartMark& part)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int body_h = std::min(area.height() - 4, 16);
    const QRect body(area.left() + 8, area.center().y() - body_h / 2, 56, body_h);
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.drawLine(area.left(), area.center().y(), body.left(), area.center().y());
    painter.drawLine(body.right(), area.center().y(), body.right() + 8, area.center().y());
    painter.setBrush(QColor(225, 200, 150));
    painter.setPen(QPen(QColor(120, 100, 70), 1));
    painter.drawRoundedRect(body, 5, 5);
    // Digit bands from the left, the tolerance band apart at the right.
    const int n = int(part.bands.size());
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1 && n >= 4;
        const int x = last ? body.right() - 10 : body.left() + 7 + i * 8;
        const QRect band(x, body.top() + 1, 5, body.height() - 1);
        painter.fillRect(band, colour_of(part.bands[std::size_t(i)]));
    }
    painter.setPen(QApplication::palette().color(QPalette::Text));
    painter.drawText(QRect(body.right() + 12, area.top(), area.right() - body.right() - 12, area.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, qt(part.rkm));
    painter.restore();
}

void paint_drawing(QPainter& painter, const QRect& area, const finder::Drawing& d, const QColor& ink)
{
    if (d.width <= 0 || d.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = std::min((area.width() - 4) / d.width, (area.height() - 4) / std::max(d.height, 1.5));
    const double x0 = area.left() + 2, y0 = area.center().y() - unit * d.height / 2;
    const auto at = [&](double x, double y) { return QPointF(x0 + x * unit, y0 + y * unit); };
    painter.setPen(QPen(ink, 1.2));
    for (const auto& s : d.shapes) {
        if (s.kind == finder::Shape::Kind::Wire) {
            painter.drawLine(at(s.x1, s.y1), at(s.x2, s.y2));
        } else {
            const QPointF a = at(s.x1, s.y1 - 0.22), b = at(s.x2, s.y2 + 0.22);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(a, b));
        }
    }
    painter.restore();
}

void RowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const RowsModel*>(index.model());
    const finder::Cell* cell = model ? model->cell(index) : nullptr;
    if (!cell || (cell->parts.empty() && !cell->drawing)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());
    if (cell->drawing) {
        paint_drawing(*painter, option.rect.adjusted(2, 2, -2, -2), *cell->drawing,
                      option.palette.color(QPalette::Text));
        return;
    }
    QRect r = option.rect;
    r.setWidth(kPartWidth);
    for (const auto& part : cell->parts) {
        paint_part(*painter, r.adjusted(2, 1, 0, -1), part);
        r.translate(kPartWidth, 0);
    }
}

QSize RowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const RowsModel*>(index.model());
    const finder::Cell* cell = model ? model->cell(index) : nullptr;
    if (cell && !cell->parts.empty()) return {kPartWidth * int(cell->parts.size()) + 4, kRowHeight};
    if (cell && cell->drawing) return {int(cell->drawing->width * 12) + 8, kRowHeight};
    return QStyledItemDelegate::sizeHint(option, index);
}

void BandsView::set_part(std::optional<finder::PartMark> part)
{
    part_ = std::move(part);
    update();
}

void BandsView::paintEvent(QPaintEvent*)
{
    if (!part_) return;
    QPainter painter(this);
    paint_part(painter, rect(), *part_);
}

// ---- the window ----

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
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, [this] { refresh(); });

    auto* layout = new QVBoxLayout(this);
    tabs = named(new QTabWidget(this), "tabs");
    tabs->addTab(build_networks(), QStringLiteral("&Networks"));
    tabs->addTab(build_divider(), QStringLiteral("&Divider"));
    tabs->addTab(build_colour_code(), QStringLiteral("&Colour code"));
    layout->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    auto* copy = named(new QPushButton(QStringLiteral("Copy rows"), this), "copyRows");
    auto* csv = named(new QPushButton(QStringLiteral("Export CSV..."), this), "exportCsv");
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(csv);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { in_slot(networkMessage, [this] { copy_rows(); }); });
    connect(csv, &QPushButton::clicked, this, [this] {
        in_slot(networkMessage, [this] {
            const QString path = ask_path_(true);
            if (!path.isEmpty()) export_csv(path);
        });
    });
    connect(tabs, &QTabWidget::currentChanged, this, [this] { schedule(); });

    // The table views would copy only the current cell.
    networkTable->installEventFilter(this);
    dividerTable->installEventFilter(this);

    resize(900, 560);
    load_settings();
    refresh();
    // Typing starts in the first field of the shown tab.
    QWidget* first = tabs->currentIndex() == 0   ? static_cast<QWidget*>(target)
                     : tabs->currentIndex() == 1 ? static_cast<QWidget*>(way)
                                                 : static_cast<QWidget*>(colourValue);
    first->setFocus();
}

FinderWindow::~FinderWindow()
{
    try {
        save_settings();
    } catch (...) {
    }
}

QWidget* FinderWindow::build_networks()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    target = line(page, "target", "4k7");
    series = series_box(page, "series");
    stock = line(page, "stock", "");
    stock->setPlaceholderText(QStringLiteral("a stock file instead of the series"));
    auto* browse = named(new QPushButton(QStringLiteral("Browse..."), page), "browseStock");
    auto* stock_row = new QHBoxLayout;
    stock_row->addWidget(series);
    stock_row->addWidget(stock, 1);
    stock_row->addWidget(browse);
    min = line(page, "min", "1");
    max = line(page, "max", "10M");
    exclude = exclude_line(page, "exclude");
    parts = named(new QSpinBox(page), "parts");
    parts->setRange(1, finder::kMaxParts);
    parts->setValue(3);
    tolerance = tolerance_box(page, "tolerance");
    top = named(new QSpinBox(page), "top");
    top->setRange(1, finder::kMaxTop);
    top->setValue(10);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("Most parts"), page));
    counts->addWidget(parts);
    counts->addWidget(new QLabel(QStringLiteral("Tolerance %"), page));
    counts->addWidget(tolerance);
    counts->addWidget(new QLabel(QStringLiteral("Results"), page));
    counts->addWidget(top);
    counts->addStretch();
    add_row(form, "&Target", target);
    add_row(form, "&Series", series, stock_row);
    add_row(form, "&Range", min, range_row(page, min, max));
    add_row(form, "E&xclude", exclude);
    form->addRow(counts);
    best = named(new QLabel(page), "best");
    best->setTextInteractionFlags(Qt::TextSelectableByMouse);
    networkMessage = message_line(page, "networkMessage");
    networkRows = new RowsModel(page);
    networkTable = table_view(page, "networkTable", networkRows);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(networkMessage);
    layout->addWidget(best);
    layout->addWidget(networkTable, 1);

    for (QLineEdit* e : {target, stock, min, max, exclude})
        connect(e, &QLineEdit::textChanged, this, [this] { schedule(); });
    for (QComboBox* c : {series, tolerance}) connect(c, &QComboBox::currentIndexChanged, this, [this] { schedule(); });
    for (QSpinBox* s : {parts, top}) connect(s, &QSpinBox::valueChanged, this, [this] { schedule(); });
    connect(browse, &QPushButton::clicked, this,
            [this] { in_slot(networkMessage, [this] { choose_stock(series, stock); }); });
    return page;
}

QWidget* FinderWindow::build_divider()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    way = named(new QComboBox(page), "way");
    way->addItems({QStringLiteral("Ratio"), QStringLiteral("Vin / Vout"), QStringLiteral("Vref / Vout")});
    ratio = line(page, "ratio", "0.5");
    vin = line(page, "vin", "12V");
    vref = line(page, "vref", "0.8V");
    vout = line(page, "vout", "3V3");
    auto* wanted = new QHBoxLayout;
    wanted->addWidget(way);
    wanted->addWidget(new QLabel(QStringLiteral("ratio"), page));
    wanted->addWidget(ratio);
    wanted->addWidget(new QLabel(QStringLiteral("Vin"), page));
    wanted->addWidget(vin);
    wanted->addWidget(new QLabel(QStringLiteral("Vref"), page));
    wanted->addWidget(vref);
    wanted->addWidget(new QLabel(QStringLiteral("Vout"), page));
    wanted->addWidget(vout);
    dividerSeries = series_box(page, "dividerSeries");
    dividerStock = line(page, "dividerStock", "");
    dividerStock->setPlaceholderText(QStringLiteral("a stock file instead of the series"));
    auto* browse = named(new QPushButton(QStringLiteral("Browse..."), page), "browseDividerStock");
    auto* stock_row = new QHBoxLayout;
    stock_row->addWidget(dividerSeries);
    stock_row->addWidget(dividerStock, 1);
    stock_row->addWidget(browse);
    dividerMin = line(page, "dividerMin", "1");
    dividerMax = line(page, "dividerMax", "10M");
    dividerExclude = exclude_line(page, "dividerExclude");
    partsPerLeg = named(new QSpinBox(page), "partsPerLeg");
    partsPerLeg->setRange(1, finder::kMaxPartsPerLeg);
    dividerTolerance = tolerance_box(page, "dividerTolerance");
    total = line(page, "total", "10k");
    minTotal = line(page, "minTotal", "1k");
    maxTotal = line(page, "maxTotal", "1M");
    auto* window_row = new QHBoxLayout;
    window_row->addWidget(new QLabel(QStringLiteral("near"), page));
    window_row->addWidget(total);
    window_row->addWidget(new QLabel(QStringLiteral("within"), page));
    window_row->addWidget(minTotal);
    window_row->addWidget(new QLabel(QStringLiteral("to"), page));
    window_row->addWidget(maxTotal);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("Parts per leg"), page));
    counts->addWidget(partsPerLeg);
    counts->addWidget(new QLabel(QStringLiteral("Tolerance %"), page));
    counts->addWidget(dividerTolerance);
    counts->addStretch();
    add_row(form, "&Wanted", way, wanted);
    add_row(form, "S&eries", dividerSeries, stock_row);
    add_row(form, "Ra&nge", dividerMin, range_row(page, dividerMin, dividerMax));
    add_row(form, "E&xclude", dividerExclude);
    add_row(form, "T&otal R1 + R2", total, window_row);
    form->addRow(counts);
    dividerMessage = message_line(page, "dividerMessage");
    dividerSummary = named(new QLabel(page), "dividerSummary");
    dividerRows = new RowsModel(page);
    dividerTable = table_view(page, "dividerTable", dividerRows);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(dividerMessage);
    layout->addWidget(dividerSummary);
    layout->addWidget(dividerTable, 1);

    for (QLineEdit* e :
         {ratio, vin, vref, vout, dividerStock, dividerMin, dividerMax, dividerExclude, total, minTotal, maxTotal})
        connect(e, &QLineEdit::textChanged, this, [this] { schedule(); });
    for (QComboBox* c : {way, dividerSeries, dividerTolerance})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { schedule(); });
    // The fields of the chosen way open at once, not after the pause, so typing can follow.
    connect(way, &QComboBox::currentIndexChanged, this,
            [this] { in_slot(dividerMessage, [this] { enable_wanted(); }); });
    connect(partsPerLeg, &QSpinBox::valueChanged, this, [this] { schedule(); });
    connect(browse, &QPushButton::clicked, this,
            [this] { in_slot(dividerMessage, [this] { choose_stock(dividerSeries, dividerStock); }); });
    return page;
}

QWidget* FinderWindow::build_colour_code()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* typed = new QFormLayout;
    colourValue = line(page, "colourValue", "4k7");
    colourSeries = series_box(page, "colourSeries");
    auto* value_row = new QHBoxLayout;
    value_row->addWidget(colourValue);
    value_row->addWidget(colourSeries);
    add_row(typed, "&Value", colourValue, value_row);
    colourBands = named(new BandsView(page), "colourBands");
    colourBands->setMinimumSize(260, 40);
    colourCode = named(new QLabel(page), "colourCode");
    colourCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colourMessage = message_line(page, "colourMessage");
    typed->addRow(QStringLiteral("Bands"), colourBands);
    typed->addRow(QString(), colourCode);
    typed->addRow(QString(), colourMessage);
    layout->addLayout(typed);

    auto* picked = new QFormLayout;
    bandCount = named(new QComboBox(page), "bandCount");
    bandCount->addItems({QStringLiteral("4 bands"), QStringLiteral("5 bands")});
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(bandCount);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QComboBox(page);
        box->setObjectName(QStringLiteral("band%1").arg(i + 1));
        bandPickers.push_back(box);
        pickers->addWidget(box);
        connect(box, &QComboBox::currentIndexChanged, this,
                [this] { in_slot(colourMessage, [this] { update_bands(); }); });
    }
    pickers->addStretch();
    add_row(picked, "&From bands", bandCount, pickers);
    pickedBands = named(new BandsView(page), "pickedBands");
    pickedBands->setMinimumSize(260, 40);
    bandsValue = named(new QLabel(page), "bandsValue");
    bandsValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    picked->addRow(QString(), pickedBands);
    picked->addRow(QString(), bandsValue);
    layout->addLayout(picked);
    layout->addStretch();
    fill_band_pickers();

    connect(colourValue, &QLineEdit::textChanged, this, [this] { schedule(); });
    connect(colourSeries, &QComboBox::currentIndexChanged, this, [this] { schedule(); });
    connect(bandCount, &QComboBox::currentIndexChanged, this, [this] {
        in_slot(colourMessage, [this] {
            fill_band_pickers();
            update_bands();
        });
    });
    return page;
}

void FinderWindow::fill_band_pickers()
{
    const int digits = bandCount->currentIndex() == 1 ? 3 : 2;
    for (int i = 0; i < 5; ++i) {
        QComboBox* box = bandPickers[std::size_t(i)];
        const std::vector<std::string>* names = i < digits    ? &finder::digit_colours()
                                                : i == digits ? &finder::multiplier_colours()
                                                              : &finder::tolerance_colour_names();
        const QSignalBlocker blocker(box);
        const QString kept = box->currentText();
        box->clear();
        for (const auto& n : *names) {
            QPixmap swatch(14, 14);
            swatch.fill(colour_of(n));
            box->addItem(QIcon(swatch), qt(n));
        }
        const int at = box->findText(kept);
        // Unset pickers start at brown black red gold (1 kΩ ±5 %).
        const int start = i == digits ? 5 : i == digits + 1 ? 1 : 0;
        box->setCurrentIndex(at >= 0 ? at : start);
        box->setVisible(i < digits + 2);
    }
    if (bandPickers[0]->currentIndex() == 0) {
        // A first band of black is no value; start at brown.
        const QSignalBlocker blocker(bandPickers[0]);
        bandPickers[0]->setCurrentIndex(1);
    }
}

void FinderWindow::schedule()
{
    if (!loading_) pause_->start();
}

void FinderWindow::refresh()
{
    pause_->stop();
    in_slot(networkMessage, [this] { update_networks(); });
    in_slot(dividerMessage, [this] { update_divider(); });
    in_slot(colourMessage, [this] {
        update_colour_code();
        update_bands();
    });
}

void FinderWindow::mark(const std::vector<QWidget*>& fields, QWidget* bad, QLabel* message, const QString& text)
{
    for (QWidget* f : fields) {
        const bool is_bad = f == bad;
        f->setProperty("bad", is_bad);
        f->setToolTip(is_bad ? text : f->property("hint").toString());
        f->setStyleSheet(is_bad ? QStringLiteral("background: #ffd6d6;") : QString());
    }
    message->setText(text);
}

QWidget* FinderWindow::field_widget(Field field, bool divider) const
{
    switch (field) {
    case Field::Target: return target;
    case Field::Series: return divider ? dividerSeries : series;
    case Field::Stock: return divider ? dividerStock : stock;
    case Field::Min: return divider ? dividerMin : min;
    case Field::Max: return divider ? dividerMax : max;
    case Field::Exclude: return divider ? dividerExclude : exclude;
    case Field::Ratio: return ratio;
    case Field::Vin: return vin;
    case Field::Vout: return vout;
    case Field::Vref: return vref;
    case Field::Total: return total;
    case Field::MinTotal: return minTotal;
    case Field::MaxTotal: return maxTotal;
    case Field::Value: return colourValue;
    case Field::Tolerance: return divider ? dividerTolerance : tolerance;
    case Field::Parts: return parts;
    case Field::Top: return divider ? nullptr : top;
    case Field::PartsPerLeg: return partsPerLeg;
    }
    return nullptr;
}

void FinderWindow::update_networks()
{
    finder::NetworkForm f;
    f.target = target->text().toStdString();
    f.candidates = candidate_form(series, stock, min, max, exclude, tolerance);
    f.parts = parts->value();
    f.top = top->value();
    auto answer = network_viewer_.view(f);
    const std::vector<QWidget*> fields = {target, series, stock, min, max, exclude};
    if (auto* e = std::get_if<finder::FieldError>(&answer)) {
        mark(fields, field_widget(e->field, false), networkMessage, qt(e->message));
        best->clear();
        networkRows->set_table({});
        return;
    }
    auto& v = std::get<finder::NetworkView>(answer);
    mark(fields, nullptr, networkMessage, QString());
    QString text = qt(v.summary) + QStringLiteral("\nBest for each number of parts:");
    for (const auto& b : v.best) text += QStringLiteral("\n    ") + qt(b);
    best->setText(text);
    networkRows->set_table(std::move(v.table));
    networkTable->resizeColumnsToContents();
}

void FinderWindow::enable_wanted() const
{
    const auto w = finder::DividerForm::Way(std::max(0, way->currentIndex()));
    ratio->setEnabled(w == finder::DividerForm::Way::Ratio);
    vin->setEnabled(w == finder::DividerForm::Way::VinVout);
    vref->setEnabled(w == finder::DividerForm::Way::VrefVout);
    vout->setEnabled(w != finder::DividerForm::Way::Ratio);
}

void FinderWindow::update_divider()
{
    finder::DividerForm f;
    f.way = finder::DividerForm::Way(std::max(0, way->currentIndex()));
    f.ratio = ratio->text().toStdString();
    f.vin = vin->text().toStdString();
    f.vout = vout->text().toStdString();
    f.vref = vref->text().toStdString();
    f.candidates =
        candidate_form(dividerSeries, dividerStock, dividerMin, dividerMax, dividerExclude, dividerTolerance);
    f.parts_per_leg = partsPerLeg->value();
    f.total = total->text().toStdString();
    f.min_total = minTotal->text().toStdString();
    f.max_total = maxTotal->text().toStdString();
    enable_wanted();
    auto answer = divider_viewer_.view(f);
    const std::vector<QWidget*> fields = {ratio,      vin,        vout,           vref,  dividerSeries, dividerStock,
                                          dividerMin, dividerMax, dividerExclude, total, minTotal,      maxTotal};
    if (auto* e = std::get_if<finder::FieldError>(&answer)) {
        mark(fields, field_widget(e->field, true), dividerMessage, qt(e->message));
        dividerSummary->clear();
        dividerRows->set_table({});
        return;
    }
    auto& v = std::get<finder::DividerView>(answer);
    mark(fields, nullptr, dividerMessage, QString());
    dividerSummary->setText(qt(v.summary));
    dividerRows->set_table(std::move(v.table));
    dividerTable->resizeColumnsToContents();
}

void FinderWindow::update_colour_code()
{
    const auto s = finder::series_from_name(colourSeries->currentText().toStdString()).value_or(finder::Series::E24);
    auto answer = finder::value_marking(colourValue->text().toStdString(), s, std::string());
    if (auto* e = std::get_if<finder::FieldError>(&answer)) {
        mark({colourValue}, colourValue, colourMessage, qt(e->message));
        colourBands->set_part(std::nullopt);
        colourCode->clear();
        return;
    }
    const auto& m = std::get<finder::ValueMarking>(answer);
    mark({colourValue}, nullptr, colourMessage, QString());
    colourBands->set_part(m.mark);
    QString bands;
    for (const auto& b : m.mark.bands) bands += (bands.isEmpty() ? "" : " ") + qt(b);
    colourCode->setText(qt(m.mark.text) + QStringLiteral("   letter code ") + qt(m.mark.rkm) +
                        QStringLiteral("   EIA-96 ") + (m.mark.eia96 ? qt(*m.mark.eia96) : QStringLiteral("\u2014")) +
                        QStringLiteral("\n") + (bands.isEmpty() ? QStringLiteral("no colour code") : bands) +
                        QStringLiteral("\n") + qt(m.standard));
}

void FinderWindow::update_bands()
{
    const int count = bandCount->currentIndex() == 1 ? 5 : 4;
    std::vector<std::string> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) names.push_back(bandPickers[std::size_t(i)]->currentText().toStdString());
    const auto reading = finder::read_bands(names);
    finder::PartMark shown;
    shown.bands = names;
    pickedBands->set_part(shown);
    bandsValue->setText(reading ? qt(reading->text) + QStringLiteral("\n") + qt(reading->standard)
                                : QStringLiteral("no value: a first band of black"));
}

QTableView* FinderWindow::current_table() const
{
    if (tabs->currentIndex() == 0) return networkTable;
    if (tabs->currentIndex() == 1) return dividerTable;
    return nullptr;
}

void FinderWindow::copy_rows()
{
    QTableView* view = current_table();
    if (!view) return;
    std::vector<int> rows;
    for (const QModelIndex& i : view->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    const auto* model = static_cast<const RowsModel*>(view->model());
    if (rows.empty()) return;
    QApplication::clipboard()->setText(qt(finder::table_text(model->table(), rows, true)));
}

bool FinderWindow::export_csv(const QString& path)
{
    QTableView* view = current_table();
    QLabel* message = view == dividerTable ? dividerMessage : networkMessage;
    if (!view) return false;
    const auto* model = static_cast<const RowsModel*>(view->model());
    QFile file(path);
    const QByteArray bytes = QByteArray::fromStdString(finder::table_csv(model->table()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        message->setText(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        message->setText(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void FinderWindow::choose_stock(QComboBox*, QLineEdit* path)
{
    const QString chosen = ask_path_(false);
    if (!chosen.isEmpty()) path->setText(chosen);
}

bool FinderWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == networkTable || watched == dividerTable) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        in_slot(networkMessage, [this] { copy_rows(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FinderWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        in_slot(networkMessage, [this] { copy_rows(); });
        return;
    }
    // A tool window: Escape puts it away, as it does a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FinderWindow::hideEvent(QHideEvent* event)
{
    in_slot(networkMessage, [this] { save_settings(); });
    QWidget::hideEvent(event);
}

std::vector<std::pair<const char*, QLineEdit*>> FinderWindow::kept_edits() const
{
    return {
        {"networks/target", target},     {"networks/stock", stock},
        {"networks/min", min},           {"networks/max", max},
        {"networks/exclude", exclude},   {"divider/min", dividerMin},
        {"divider/max", dividerMax},     {"divider/exclude", dividerExclude},
        {"divider/ratio", ratio},        {"divider/vin", vin},
        {"divider/vout", vout},          {"divider/vref", vref},
        {"divider/stock", dividerStock}, {"divider/total", total},
        {"divider/min_total", minTotal}, {"divider/max_total", maxTotal},
        {"colour/value", colourValue},
    };
}

std::vector<std::pair<const char*, QComboBox*>> FinderWindow::kept_boxes() const
{
    return {
        {"networks/series", series},       {"networks/tolerance", tolerance},       {"divider/way", way},
        {"divider/series", dividerSeries}, {"divider/tolerance", dividerTolerance}, {"colour/series", colourSeries},
        {"colour/bands", bandCount},
    };
}

void FinderWindow::save_settings() const
{
    if (settings_file_.isEmpty()) return;
    QSettings s(settings_file_, QSettings::IniFormat);
    s.setValue("finder/size", size());
    s.setValue("finder/tab", tabs->currentIndex());
    const auto edits = kept_edits();
    for (const auto& [key, e] : edits) s.setValue(key, e->text());
    const auto boxes = kept_boxes();
    for (const auto& [key, b] : boxes) s.setValue(key, b->currentIndex());
    s.setValue("networks/parts", parts->value());
    s.setValue("networks/top", top->value());
    s.setValue("divider/parts_per_leg", partsPerLeg->value());
}

void FinderWindow::load_settings()
{
    if (settings_file_.isEmpty()) return;
    QSettings s(settings_file_, QSettings::IniFormat);
    loading_ = true;
    if (s.contains("finder/size")) resize(s.value("finder/size").toSize().expandedTo(QSize(400, 300)));
    const auto edits = kept_edits();
    for (const auto& [key, e] : edits)
        if (s.contains(key)) e->setText(s.value(key).toString());
    const auto boxes = kept_boxes();
    for (const auto& [key, b] : boxes) {
        const int i = s.value(key, -1).toInt();
        if (i >= 0 && i < b->count()) b->setCurrentIndex(i);
    }
    if (s.contains("networks/parts")) parts->setValue(s.value("networks/parts").toInt());
    if (s.contains("networks/top")) top->setValue(s.value("networks/top").toInt());
    if (s.contains("divider/parts_per_leg")) partsPerLeg->setValue(s.value("divider/parts_per_leg").toInt());
    const int tab = s.value("finder/tab", 0).toInt();
    if (tab >= 0 && tab < tabs->count()) tabs->setCurrentIndex(tab);
    loading_ = false;
}

}  // namespace ohmweave
