#pragma once

#include "features/analytics/domain/life_trend_signal.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;

namespace life_look {
class IconSquare;
}

// One change against the previous range: an icon by its kind, the title and the message.
class LifeTrendSignalCard : public QWidget {
    Q_OBJECT
public:
    explicit LifeTrendSignalCard(const LifeTrendSignal &signal, QWidget *parent = nullptr);
    static QString iconFor(LifeTrendSignalKind kind);
    QString title() const;
    QString message() const;
    QString iconName() const;

private:
    life_look::IconSquare *_icon;
    AppText *_title;
    AppText *_message;
};

// "تغییرات این بازه": at most five signal cards, or one card saying there is not enough yet.
class LifeChangesPanel : public QWidget {
    Q_OBJECT
public:
    explicit LifeChangesPanel(QWidget *parent = nullptr);
    void setTrendSignals(const QList<LifeTrendSignal> &trendSignals);
    QList<LifeTrendSignalCard *> signalCards() const { return _cards; }
    // The text of the single card shown without signals, empty when signals are shown.
    QString emptyText() const;

private:
    QVBoxLayout *_list;
    QList<LifeTrendSignalCard *> _cards;
    QWidget *_empty = nullptr;
    AppText *_emptyText = nullptr;
};

// An icon in the primary colour beside a large bold title over a small muted text.
class LifeSectionIntro : public QWidget {
    Q_OBJECT
public:
    LifeSectionIntro(const QString &icon, const QString &title, const QString &text, QWidget *parent = nullptr);
    // The one the overview shows above its gallery.
    static LifeSectionIntro *deeperLook(QWidget *parent = nullptr);
};

// The card that leads to the correlations and the full report.
class LifeLegacyDetailsCard : public QWidget {
    Q_OBJECT
public:
    LifeLegacyDetailsCard(std::function<void()> openCorrelations, std::function<void()> openReport,
                          QWidget *parent = nullptr);
    AppButton *correlationsButton() const noexcept { return _correlations; }
    AppButton *reportButton() const noexcept { return _report; }

private:
    AppButton *_correlations;
    AppButton *_report;
};

} // namespace vevuvi
