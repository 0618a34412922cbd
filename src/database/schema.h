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

// The indexes the program makes beside the tables (each needs its table's
// columns; a file of an older layout gets them once it has those).
struct Index {
    std::string name;
    std::string table;
    std::string column;
    std::string create_sql;
};
const std::vector<Index>& indexes();

// What files of an older layout lack and the start-up adds: whole tables,
// and columns of tables they have, in the order they were added.
const std::vector<std::string>& tables_added_at_start();
struct AddedColumn {
    const char* table;
    const char* name;
    const char* type;
};
const std::vector<AddedColumn>& columns_added_at_start();

// The students' phone fields (table Students), which the program's phone
// boxes fill, in stored order.
const std::vector<std::string>& student_phone_columns();

}  // namespace tavirel::db::schema
