#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A table read from comma-separated text: the header's column names and the rows below it, each row
/// as many cells as there are columns, in the order of the text.
///
/// The text follows RFC 4180. A cell that holds a comma, a double quote, a line break or a blank at
/// either end stands in double quotes, with every quote inside doubled. Cells keep every blank they
/// hold. Records end in LF or CRLF, and a line break inside a cell reads as LF either way, so a file
/// saved with either ending reads the same. Empty lines and a leading byte-order mark are skipped.
struct CsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    /// The position of a column, or none when the header lacks it.
    std::optional<std::size_t> ColumnIndex(std::string_view column) const;
    /// The cell of a row in the named column. Throws `std::out_of_range` when the header lacks it.
    const std::string& Cell(std::size_t row, std::string_view column) const;
};

/// Throws `std::runtime_error` naming `source` and the line when the text is malformed: a quote that
/// is never closed, text after a closing quote, a quote inside an unquoted cell, a row whose cell count
/// differs from the header's, or no header at all.
CsvTable ParseCsv(std::string_view text, std::string_view source);

/// One record, cells joined by commas and quoted only where they must be, ending in LF.
std::string FormatCsvRecord(std::span<const std::string> cells);
