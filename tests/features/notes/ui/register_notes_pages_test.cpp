// The note routes seen through the page registry: a new note's initial values from its argument.
#include "features/notes/ui/register_notes_pages.h"

#include "features/notes/ui/note_editor_arguments.h"

#include "support/page_registry_fixture.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

// The base fixture is constructed first, so container and registry exist when the note routes are
// registered.
class NotesPagesTest : public testing::PageRegistryFixture {
protected:
    NotesPagesTest() { registerNotesPages(container, *registry); }
};

TEST_F(NotesPagesTest, NewNote_TakesItsTitleBodyAndTagsFromTheArgument)
{
    // Capturing comes before the first open(), and the list behind notes then gains one entry for
    // each page opened.
    auto notes = capture<NoteEditorPageInputs>(AppRouteKind::noteCreate);
    const testing::TestSession ready = signedIn(u"u1"_s);
    struct Case {
        std::any argument;
        std::optional<QString> title;
        std::optional<QString> content;
        QStringList tags;
    };
    // The book id ends up in a "book:b1" tag next to the general "book" one. Only a quote adds
    // "book-quote" and opening content; a plain book note leaves the content unset, not empty. An
    // empty argument sets nothing.
    const Case cases[] = {
        {BookNoteEditorArguments{u"b1"_s, u"Dune"_s, BookNoteKind::quote},
         u"نقل‌قول از Dune"_s,
         u"❝ "_s,
         {u"book"_s, u"book:b1"_s, u"book-quote"_s}},
        {BookNoteEditorArguments{u"b1"_s, u"Dune"_s, BookNoteKind::note},
         u"یادداشت Dune"_s,
         std::nullopt,
         {u"book"_s, u"book:b1"_s}},
        {TravelNoteEditorArguments{u"trip-9"_s}, u"یادداشت سفر"_s, std::nullopt, {u"travel"_s, u"travel:trip-9"_s}},
        {std::any{}, std::nullopt, std::nullopt, {}},
    };
    for (const Case &c : cases)
        open(u"/notes/new"_s, c.argument, ready);
    // Fatal on purpose, since the loop below indexes notes by case number and relies on one entry
    // per case in opening order.
    ASSERT_EQ(notes->size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const NoteEditorPageInputs &inputs = (*notes)[i];
        EXPECT_FALSE(inputs.note.has_value());
        // Presence is compared first, so a title missing on one side fails here and the text
        // comparison below never dereferences an empty optional.
        EXPECT_EQ(inputs.initialTitle.has_value(), cases[i].title.has_value()) << i;
        if (inputs.initialTitle && cases[i].title) {
            EXPECT_PERSIAN_EQ(*inputs.initialTitle, *cases[i].title);
        }
        EXPECT_EQ(inputs.initialContent, cases[i].content) << i;
        EXPECT_EQ(inputs.tags, cases[i].tags) << i;
    }
}

} // namespace
} // namespace vevuvi
