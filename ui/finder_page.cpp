/*
 * Turns input changes into searches through a stale flag and a one-shot timer. schedule() sets the
 * flag and restarts the pause, and refresh() clears both before it searches. A hidden page keeps
 * just the flag, which showEvent() turns into a search.
 */
#include "ui/finder_page.hpp"

#include <QLabel>
#include <QTimer>

namespace ohmweave {

namespace {
constexpr int kPauseMs = 150;
}

FinderPage::FinderPage(const char* message_name, QWidget* parent)
    : QWidget(parent), message_(message_line(this, message_name)), pause_(new QTimer(this))
{
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    // A page hidden during the pause searches when it is shown again.
    connect(pause_, &QTimer::timeout, this, [this] {
        if (isVisible()) refresh();
    });
}

void FinderPage::schedule()
{
    stale_ = true;
    guard([this] {
        if (isVisible()) pause_->start();
    });
}

void FinderPage::refresh()
{
    // A search asked for directly also ends a running pause, so the same change is not searched a
    // second time.
    pause_->stop();
    stale_ = false;
    guard([this] { search(); });
}

void FinderPage::save(QSettings& settings) const
{
    save_inputs(settings, kept());
}

void FinderPage::restore(const QSettings& settings)
{
    restore_inputs(settings, kept());
}

void FinderPage::show_mark(const std::vector<FormField>& fields, const finder::FieldError* error) const
{
    mark_fields(fields, error);
    message_->setText(error ? to_qt(error->message) : QString());
}

void FinderPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_) refresh();
}

}  // namespace ohmweave
