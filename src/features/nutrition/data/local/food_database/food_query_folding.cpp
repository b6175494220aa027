/*
 * Folds search text into lowercase Latin letters, ASCII digits, characters of the Arabic block and
 * single spaces. Each character is first tested as a diacritic, then mapped to one letter form,
 * then checked against the kept ranges, while one flag remembers whether the last output was a
 * space.
 */
#include "features/nutrition/data/local/food_database/food_database.h"

namespace vevuvi {

namespace {

bool isDiacritic(char16_t c)
{
    // Vowel signs, and the tatweel that stretches a word. They are dropped, not spaced, so the
    // word stays whole.
    return (c >= 0x064B && c <= 0x0652) || c == 0x0640;
}

char16_t letterForm(char16_t c)
{
    switch (c) {
    case 0x064A: // Arabic yeh
    case 0x0649: // alef maksura
    case 0x0626: // yeh with hamza above
        return 0x06CC;
    case 0x0643: // Arabic kaf
        return 0x06A9;
    case 0x0624: // waw with hamza above
        return 0x0648;
    case 0x06C0: // heh with yeh above
    case 0x0629: // teh marbuta
        return 0x0647;
    case 0x200C: // zero-width non-joiner
        return u' ';
    default:
        return c;
    }
}

bool kept(QChar c)
{
    const char16_t u = c.unicode();
    // Persian digits lie in the Arabic block, so they stay as typed and do not become ASCII.
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || (u >= 0x0600 && u <= 0x06FF) || c.isSpace();
}

} // namespace

QString FoodDatabase::normalizeQuery(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    QString folded;
    folded.reserve(lowered.size());
    bool inSpace = false;
    for (const QChar c : lowered) {
        if (isDiacritic(c.unicode()))
            continue;
        QChar letter(letterForm(c.unicode()));
        // A space keeps the words on both sides apart, and runs collapse below: "Tea--Cup" gives
        // "tea cup".
        if (!kept(letter))
            letter = u' ';
        if (letter.isSpace()) {
            if (!inSpace)
                folded.append(u' ');
            inSpace = true;
            continue;
        }
        inSpace = false;
        folded.append(letter);
    }
    return folded;
}

} // namespace vevuvi
