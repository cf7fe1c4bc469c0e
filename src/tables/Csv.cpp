/*
 * Turns comma-separated text into a CsvTable and writes single records back out. ParseCsv makes
 * one CsvReader and calls Next until it returns none, taking the first record as the header and
 * holding the later ones to its width. Next gathers a record through ReadCell. The reading methods
 * all move the same position and line count, so each must stop exactly where the following one
 * expects to start. Malformed text ends the parse with an exception, and no partial table is
 * returned.
 */
#include "tables/Csv.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Walks the text one record at a time.
class CsvReader {
public:
    CsvReader(std::string_view text, std::string_view source) : text(text), source(source) {
        // Starting past the mark keeps its three bytes out of the first column's name, which
        // ColumnIndex could not match otherwise.
        if (text.starts_with(kByteOrderMark)) at = kByteOrderMark.size();
    }

    /// The next record's cells, or none at the end of the text.
    std::optional<std::vector<std::string>> Next() {
        SkipEmptyLines();
        if (at >= text.size()) return std::nullopt;
        recordLine = line;
        std::vector<std::string> cells;
        while (true) {
            cells.push_back(ReadCell());
            if (at >= text.size()) break;
            const char separator = text[at++];
            // A comma always leads to another cell, even at the end of the text, so "a," gives "a"
            // and an empty cell.
            if (separator == ',') continue;
            // Only an end of line remains: ReadCell stops at nothing else.
            if (separator == '\r') ++at;
            ++line;
            break;
        }
        return cells;
    }

    int RecordLine() const { return recordLine; }

    [[noreturn]] void Fail(int where, std::string_view what) const {
        throw std::runtime_error(fmt::format("{}:{}: {}", source, where, what));
    }

private:
    void SkipEmptyLines() {
        while (at < text.size()) {
            if (text[at] == '\n') {
                ++at;
            } else if (text.substr(at, 2) == "\r\n") {
                at += 2;
            } else {
                return;
            }
            ++line;
        }
    }

    bool AtEndOfCell() const {
        // A '\r' ends a cell only with '\n' right behind it; a lone one is kept as content.
        return at >= text.size() || text[at] == ',' || text[at] == '\n' || text.substr(at, 2) == "\r\n";
    }

    std::string ReadCell() { return at < text.size() && text[at] == '"' ? ReadQuotedCell() : ReadBareCell(); }

    std::string ReadBareCell() {
        const std::size_t start = at;
        while (!AtEndOfCell()) {
            if (text[at] == '"') Fail(line, "a double quote inside a cell that does not start with one");
            ++at;
        }
        return std::string(text.substr(start, at - start));
    }

    std::string ReadQuotedCell() {
        const int opened = line;
        std::string cell;
        ++at;
        while (true) {
            // Names the line of the opening quote, since the count has run on to the end of the
            // text by now.
            if (at >= text.size()) Fail(opened, "a quoted cell is never closed");
            const char c = text[at++];
            if (c == '"') {
                if (at < text.size() && text[at] == '"') {
                    cell += '"';
                    ++at;
                    continue;
                }
                if (!AtEndOfCell()) Fail(line, "text after the closing quote of a cell");
                return cell;
            }
            // Only the '\r' of a CRLF is dropped; the next pass stores the '\n' and counts the
            // line once.
            if (c == '\r' && at < text.size() && text[at] == '\n') continue;
            if (c == '\n') ++line;
            cell += c;
        }
    }

    std::string_view text;
    std::string_view source;
    std::size_t at = 0;
    int line = 1;
    int recordLine = 1;
};

bool NeedsQuotes(std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") != std::string_view::npos) return true;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // The empty check comes first because front and back need at least one character.
    return !cell.empty() && (blank(cell.front()) || blank(cell.back()));
}

}  // namespace

std::optional<std::size_t> CsvTable::ColumnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == column) return i;
    }
    return std::nullopt;
}

const std::string& CsvTable::Cell(std::size_t row, std::string_view column) const {
    const auto index = ColumnIndex(column);
    if (!index) throw std::out_of_range(fmt::format("no column {}", column));
    // A row past the end also throws std::out_of_range. The reference points into the table and
    // lasts no longer than its row.
    return rows.at(row).at(*index);
}

CsvTable ParseCsv(std::string_view text, std::string_view source) {
    CsvReader reader(text, source);
    CsvTable table;
    auto header = reader.Next();
    if (!header) reader.Fail(1, "no header row");
    table.columns = std::move(*header);
    while (auto cells = reader.Next()) {
        if (cells->size() != table.columns.size()) {
            reader.Fail(reader.RecordLine(),
                        fmt::format("{} cells where the header names {} columns", cells->size(), table.columns.size()));
        }
        table.rows.push_back(std::move(*cells));
    }
    return table;
}

std::string FormatCsvRecord(std::span<const std::string> cells) {
    std::string record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) record += ',';
        if (!NeedsQuotes(cells[i])) {
            record += cells[i];
            continue;
        }
        record += '"';
        for (const char c : cells[i]) {
            if (c == '"') record += '"';
            record += c;
        }
        record += '"';
    }
    record += '\n';
    return record;
}
