// Reads a note's stored content from the fuzzer's text, then writes the document it read and
// reads that back: the same text, styles and headings must return.

#include "fuzz_support.h"

#include "features/notes/domain/rich/note_rich_document_codec.h"

using namespace vevuvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString content = fuzz::textOf(data, size);
    const NoteRichDocument read = NoteRichDocumentCodec::decode(content);
    for (const QList<NoteFormatRange> *ranges : {&read.bold, &read.italic, &read.underline}) {
        for (const NoteFormatRange &range : *ranges)
            VEVUVI_FUZZ_CHECK(0 <= range.start && range.start < range.end && range.end <= read.text.size());
    }
    const QString written = NoteRichDocumentCodec::encode(read);
    VEVUVI_FUZZ_CHECK(NoteRichDocumentCodec::isRichContent(written));
    const NoteRichDocument again = NoteRichDocumentCodec::decode(written);
    VEVUVI_FUZZ_CHECK(again.text == read.text);
    VEVUVI_FUZZ_CHECK(again.bold == read.bold);
    VEVUVI_FUZZ_CHECK(again.italic == read.italic);
    VEVUVI_FUZZ_CHECK(again.underline == read.underline);
    VEVUVI_FUZZ_CHECK(again.headings == read.headings);
    return 0;
}
