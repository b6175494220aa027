#pragma once

#include "features/analytics/domain/life_pattern_insight.h"
#include "features/analytics/domain/life_pattern_learning.h"
#include "features/analytics/domain/life_personalization_profile.h"
#include "features/analytics/domain/life_recommendation.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;

// One feature that fed (or could feed) the analysis; tapping it opens the feature.
class LifeConnectionTile : public QWidget {
    Q_OBJECT
public:
    LifeConnectionTile(const LifeFeatureConnection &connection, std::function<void()> onTap, QWidget *parent = nullptr);
    const LifeFeatureConnection &connection() const noexcept { return _connection; }
    QString markIcon() const;
    void tap();

private:
    LifeFeatureConnection _connection;
    std::function<void()> _onTap;
    QString _markIcon;
};

// Which features fed the analysis: the count of active ones, the first eight tiles (all when
// expanded) and a toggle when there are more than eight.
class LifeConnectionsSection : public QWidget {
    Q_OBJECT
public:
    explicit LifeConnectionsSection(QWidget *parent = nullptr);
    void setData(const LifePersonalizationProfile &profile, std::function<void(const LifeFeatureConnection &)> open);
    void setExpanded(bool expanded);
    bool isExpanded() const noexcept { return _expanded; }

    QList<LifeConnectionTile *> tiles() const { return _tiles; }
    // The toggle, null without one.
    AppButton *toggle() const noexcept { return _toggle; }
    QString countText() const;
    QString pillText() const;

private:
    void rebuild();

    LifePersonalizationProfile _profile;
    std::function<void(const LifeFeatureConnection &)> _open;
    bool _expanded = false;
    QWidget *_body;
    QList<LifeConnectionTile *> _tiles;
    AppButton *_toggle = nullptr;
    AppText *_count = nullptr;
    AppText *_pill = nullptr;
};

// One found pattern: direction icon, title, evidence and shared-day badges, message, a mini
// scatter from three points, the first-clue note and the caption.
class LifePatternCard : public QWidget {
    Q_OBJECT
public:
    explicit LifePatternCard(const LifePatternInsight &pattern, QWidget *parent = nullptr);
    static QString evidenceLabel(LifePatternEvidence evidence);
    static QString directionIcon(LifePatternDirection direction);
    bool hasScatter() const noexcept { return _scatter != nullptr; }
    QStringList badges() const { return _badges; }
    bool hasFirstClueNote() const noexcept { return _firstClueNote; }

private:
    QWidget *_scatter = nullptr;
    QStringList _badges;
    bool _firstClueNote = false;
};

// "الگوهای من": up to four pattern cards and the learnings, or the not-yet card.
class LifePatternSection : public QWidget {
    Q_OBJECT
public:
    explicit LifePatternSection(QWidget *parent = nullptr);
    void setData(const QList<LifePatternInsight> &patterns, const QList<LifePatternLearning> &learnings);

    QList<LifePatternCard *> patternCards() const { return _cards; }
    // The rows of the learning card or the not-yet card ("label|days" texts), and which card shows.
    QStringList learningRows() const { return _learningRows; }
    bool showsLearningCard() const noexcept { return _learningCard; }
    bool showsNoPatternYet() const noexcept { return _noPatternYet; }
    QString noPatternText() const { return _noPatternText; }

private:
    QVBoxLayout *_list;
    QList<QWidget *> _items;
    QList<LifePatternCard *> _cards;
    QStringList _learningRows;
    bool _learningCard = false;
    bool _noPatternYet = false;
    QString _noPatternText;
};

// One recommendation in a glass card, with a button when it has an action.
class LifeRecommendationCard : public QWidget {
    Q_OBJECT
public:
    LifeRecommendationCard(const LifeRecommendation &recommendation, std::function<void()> onAction,
                           QWidget *parent = nullptr);
    static QString toneLabel(LifeRecommendationTone tone);
    AppButton *actionButton() const noexcept { return _button; }

private:
    AppButton *_button = nullptr;
};

// "یک پیشنهاد برای امروز": one card per recommendation; nothing for an empty list.
class LifeRecommendationSection : public QWidget {
    Q_OBJECT
public:
    explicit LifeRecommendationSection(QWidget *parent = nullptr);
    void setData(const QList<LifeRecommendation> &recommendations,
                 std::function<void(const LifeRecommendation &)> onAction);
    QList<LifeRecommendationCard *> cards() const { return _cards; }

private:
    QVBoxLayout *_list;
    QList<LifeRecommendationCard *> _cards;
};

} // namespace vevuvi
