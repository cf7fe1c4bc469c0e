/*
 * Pins the CSV dialect of ParseCsv and FormatCsvRecord: what is accepted and how it reads, what is
 * refused and with which message, and that written records read back unchanged. The last test
 * covers looking cells up by column name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tables/Csv.h"

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, ReadsQuotedCellsBlanksAndLineBreaksAsWritten) {
    struct Case {
        std::string_view text;
        Rows rows;
    };
    // The byte order mark has a literal of its own because the header's "a" is a hex digit and
    // would be read as part of the \xBF escape.
    const Case cases[] = {
        {"a,b\n1,2\n", {{"1", "2"}}},
        {"a,b\n1,2", {{"1", "2"}}},                                          // no final line break
        {"a,b\n\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},      // commas and doubled quotes
        {"a,b\nEaster 01  ,\"GENERAL \"\n", {{"Easter 01  ", "GENERAL "}}},  // blanks survive, quoted or not
        {"a,b\n,\n", {{"", ""}}},                                            // empty cells
        {"a,b\n\"two\nlines\",\"\"\n", {{"two\nlines", ""}}},
        {"a,b\r\n\"two\r\nlines\",x\r\n", {{"two\nlines", "x"}}},  // a CRLF file reads as its LF twin
        {"\xEF\xBB\xBF"
         "a,b\n1,2\n\n\n3,4\n",
         {{"1", "2"}, {"3", "4"}}},  // mark and empty lines skipped
    };
    for (const auto& [text, rows] : cases) {
        const auto table = ParseCsv(text, "case.csv");
        EXPECT_EQ(table.columns, (std::vector<std::string>{"a", "b"})) << text;
        EXPECT_EQ(table.rows, rows) << text;
    }
}

TEST(Csv, RefusesMalformedTextNamingFileAndLine) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    const Case cases[] = {
        {"", "t.csv:1: no header row"},
        {"a,b\n1\n", "t.csv:2: 1 cells where the header names 2 columns"},
        {"a,b\n1,2\n\"open,3\n", "t.csv:3: a quoted cell is never closed"},
        {"a,b\n\"x\"y,2\n", "t.csv:2: text after the closing quote of a cell"},
        {"a,b\n\"multi\nline\",2\n3,4,5\n", "t.csv:4: 3 cells where the header names 2 columns"},
        {"a,b\nsay \"hi\",2\n", "t.csv:2: a double quote inside a cell that does not start with one"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseCsv(text, "t.csv");
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            // Compares characters, not pointers, since the message is a string_view.
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(Csv, FormattedRecordsReadBackCellForCell) {
    const std::vector<std::string> header = {"id", "text"};
    // Line breaks inside these cells are plain \n: a \r\n would come back as \n, as the first test
    // shows, and the rows would differ.
    const Rows rows = {
        {"plain", ""}, {"a,b", "\"quoted\""}, {" lead", "trail "}, {"two\nlines", "\t tab"}, {"{\"k\":\"v\"}", "it's"}};
    std::string text = FormatCsvRecord(header);
    for (const auto& row : rows) text += FormatCsvRecord(row);
    EXPECT_EQ(ParseCsv(text, "round.csv").rows, rows);
    EXPECT_EQ(FormatCsvRecord(rows[0]), "plain,\n");
    // Each quote inside a cell is doubled and the cell is then wrapped in quotes, so a cell that
    // starts with a quote starts with three in the file.
    EXPECT_EQ(FormatCsvRecord(rows[1]), "\"a,b\",\"\"\"quoted\"\"\"\n");
}

TEST(Csv, CellsAreFoundByColumnName) {
    const auto table = ParseCsv("ID,name\nGolds_01,$1.99\n", "t.csv");
    EXPECT_EQ(table.ColumnIndex("name"), 1u);
    // Asking for the index of an unknown column is an ordinary question with an empty answer,
    // while asking for its cell throws.
    EXPECT_EQ(table.ColumnIndex("price"), std::nullopt);
    EXPECT_EQ(table.Cell(0, "name"), "$1.99");
    EXPECT_THROW(table.Cell(0, "price"), std::out_of_range);
}
