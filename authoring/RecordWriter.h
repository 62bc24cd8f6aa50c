#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Record;
}

namespace Authoring {

class EditContext;

// Writes a data record that a command changed back over its file, keeping the file's
// wording wherever the value did not change.
class RecordWriter {
public:
    explicit RecordWriter(EditContext& context) : _context(context) {}
    std::string Write(engine::Record& record, std::shared_ptr<engine::Record> (*fresh)(),
                      const std::filesystem::path& file);

private:
    EditContext& _context;
};

}  // namespace Authoring
