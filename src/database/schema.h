#pragma once

#include <string>
#include <vector>

// The layout of a school file: every table with its columns in stored
// order, written as the file declares them.
namespace tavirel::db::schema {

struct Table {
    std::string name;
    std::string create_sql;
};

// The tables of a new file, in creation order.
const std::vector<Table>& tables();

// The statement that creates one table of the list; throws
// std::out_of_range for a name that is not one of them.
const std::string& create_statement(const std::string& table);

// Columns that older Students tables lack, in the order they were added.
struct AddedColumn {
    const char* name;
    const char* type;
};
const std::vector<AddedColumn>& students_extra_columns();

}  // namespace tavirel::db::schema
