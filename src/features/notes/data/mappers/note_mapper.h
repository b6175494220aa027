/*
 * Offers the note conversions as static functions that can be passed as plain callbacks.
 */
#pragma once

#include "features/notes/data/models/note_model.h"

namespace vevuvi {

struct NoteMapper {
    static NoteModel toModel(const Note &note) { return NoteModel::fromEntity(note); }
    static Note toEntity(const NoteModel &model) { return model.toEntity(); }
};

} // namespace vevuvi
