/*
 * Turns the stored language code into a supported locale and publishes it as state through
 * changed(). load() goes from loading to ready or failure, and a missing or unknown code still
 * ends as ready, with the fallback locale.
 */
#include "core/localization/locale_cubit.h"

#include "core/errors/exception_info.h"
#include "core/localization/locale_constants.h"
#include "core/localization/locale_storage.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

LocaleCubit::LocaleCubit(std::shared_ptr<LocaleStorage> storage, QObject *parent)
    : QObject(parent),
      _storage(std::move(storage)),
      _fallbackLocale(
          localeFromCode(LocaleConstants::defaultLanguageCode.toString()).value_or(LocaleConstants::persianIran())),
      _state(LocaleState::initial(_fallbackLocale))
{
}

std::optional<QLocale> LocaleCubit::localeFromCode(const QString &code)
{
    static const QRegularExpression separator(u"[-_]"_s);
    // Only the part before the first separator counts: " FA_ir " becomes "fa" and gives Persian
    // (Iran). Splitting an empty code still yields one empty part, so constFirst() has an element
    // to return.
    const QString language = code.trimmed().toLower().split(separator).constFirst();
    for (const QLocale &supported : LocaleConstants::supportedLocales()) {
        if (QLocale::languageToCode(supported.language()).toLower() == language)
            return supported;
    }
    return std::nullopt;
}

void LocaleCubit::load()
{
    // changed() is emitted while loading, so a slot that calls load() again stops here.
    if (_state.status == LocaleLoadStatus::loading)
        return;
    emitState({_state.locale, LocaleLoadStatus::loading, std::nullopt});
    try {
        const std::optional<QString> code = _storage->readLocaleCode();
        std::optional<QLocale> locale = code ? localeFromCode(*code) : std::nullopt;
        emitState({locale.value_or(_fallbackLocale), LocaleLoadStatus::ready, std::nullopt});
    } catch (...) {
        const QString message = exceptionText(std::current_exception()).value_or(u"Error"_s);
        // A failure goes back to the fallback locale, even if an earlier load had found another.
        emitState({_fallbackLocale, LocaleLoadStatus::failure, message});
    }
}

void LocaleCubit::emitState(LocaleState state)
{
    if (state == _state)
        return;
    _state = std::move(state);
    Q_EMIT changed();
}

} // namespace vevuvi
