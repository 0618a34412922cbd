#pragma once

#include <string>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel::testing {

// A test whose every case starts on an empty school file of its own, with
// direct statements for arranging rows and reading them back beside the code
// under test.
class EmptySchoolFileTest : public DataDirTest {
protected:
    void SetUp() override { db::init_db(); }

    // One statement on its own connection, committed at once.
    static db::ExecResult sql(const std::string& statement, const db::Params& params = {}) {
        auto c = db::get_connection();
        auto r = c->execute(statement, params);
        c->commit();
        return r;
    }
    // The id of the row the statement inserted.
    static int insert(const std::string& statement, const db::Params& params = {}) {
        return static_cast<int>(sql(statement, params).last_insert_rowid);
    }
    static long long count(const std::string& table) {
        return sql("SELECT COUNT(*) FROM " + table).rows.at(0).int64_at(0).value_or(-1);
    }
};

}  // namespace tavirel::testing
