/*
 * Turns a changed record into the new text of its file by a three-way merge of the file's JSON,
 * what that JSON means once read into a blank record, and the record's present values.
 */
#include "authoring/RecordWriter.h"

#include <fstream>
#include <sstream>

#include "authoring/EditContext.h"
#include "authoring/JsonMerge.h"
#include "engine/data/Asset.h"
#include "engine/data/Json.h"

namespace Authoring {

std::string RecordWriter::Write(engine::Record& record, std::shared_ptr<engine::Record> (*fresh)(),
                                const std::filesystem::path& file) {
    const engine::Json written = _context.Write(record);
    std::string before;
    if (std::ifstream in(file, std::ios::binary); in) {
        std::stringstream buffer;
        buffer << in.rdbuf();
        before = buffer.str();
    }
    auto original = engine::ParseJson(before);
    std::string text;
    if (original && original->is_object()) {
        // Fields the file omits keep the blank's defaults here, so an untouched default does not
        // count as a change.
        auto blank = fresh();
        _context.Read(*blank, *original);
        text = Merge(*original, _context.Write(*blank), written).dump(2);
    } else {
        // A record written anew lists every field.
        text = Tidy(written).dump(2);
    }
    // The final newline stays as the file had it; a new or empty file gets one.
    if (before.empty() || before.back() == '\n') text += '\n';
    return text;
}

}  // namespace Authoring
