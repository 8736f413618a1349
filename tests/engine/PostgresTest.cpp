// The engine for PostgreSQL on the throw-away server.
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "session/engine/Engines.h"
#include "session/engine/postgres/Errors.h"
#include "session/engine/postgres/PostgresProvider.h"
#include "session/engine/postgres/Schema.h"
#include "tests/engine/CountedTranslator.h"
#include "tests/engine/Pause.h"
#include "tests/engine/Reading.h"
#include "tests/server/Server.h"

namespace pstolvane1 {
namespace {

using postgres::PostgresProvider;
using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kThousandRows =
    "CREATE TABLE t (id int); INSERT INTO t SELECT generate_series(1, 1000)";
constexpr const char* kCount = "whole N: SELECT count(*) FROM @t";
constexpr const char* kEndless =
    "whole N: SELECT count(*) FROM @t a, @t b, @t c, @t d WHERE a.id + b.id = c.id - d.id";
constexpr const char* kManyRows = "whole N: SELECT a.id FROM @t a, @t b, @t c";

std::shared_ptr<PostgresProvider> OpenPlain(const std::string& connection,
                                            milliseconds limit = milliseconds(5000)) {
  return std::make_shared<PostgresProvider>(connection, limit, PlainServerText);
}

std::string OpeningError(const std::string& connection) {
  return ErrorOf([&] { (void)OpenDatabase(connection, milliseconds(3000)); });
}

std::string With(const std::string& keyword) { return ServerConnection() + " " + keyword; }

// --- Opening

TEST(PostgresOpening, TellsTheServersOwnWordsAndNoPassword) {
  EXPECT_THAT(OpeningError(With("dbname=nowhere password=secret")),
              AllOf(StartsWith("501 The books \"nowhere\" on \"/tmp/"),
                    HasSubstr("cannot be opened: connection to server on socket "),
                    EndsWith("failed: FATAL: database \"nowhere\" does not exist."),
                    testing::Not(HasSubstr("secret"))));
  EXPECT_THAT(OpeningError(With("user=nobody_known")),
              EndsWith("FATAL: role \"nobody_known\" does not exist."));
  EXPECT_THAT(OpeningError(With("port=1")), HasSubstr("No such file or directory"));
  EXPECT_THAT(OpeningError("host=127.0.0.1 port=1 dbname=books"),
              AllOf(StartsWith("501 The books \"books\" on \"127.0.0.1:1\" cannot be opened: "),
                    HasSubstr("Connection refused")));
  EXPECT_THAT(OpeningError("postgresql://u:secret@no-such-host.invalid/books"),
              AllOf(StartsWith("501 The books \"books\" on \"no-such-host.invalid"),
                    HasSubstr("could not translate host name"), testing::Not(HasSubstr("secret"))));
}

TEST(PostgresOpening, AWrongStringIsToldWithoutWhatMayBeAPassword) {
  using namespace std::string_literals;
  EXPECT_EQ(OpeningError("host=x colour=red"),
            "501 The connection string of PostgreSQL cannot be read: invalid connection option "
            "\"colour\".");
  EXPECT_EQ(OpeningError("host=x dbname=postgresql://u:secret@y/books"),
            "501 The dbname of the connection string is a connection string itself: write that one "
            "alone.");
  EXPECT_EQ(OpeningError("host=x dbname=books\0 password=secret"s),
            "501 The connection string of PostgreSQL has a zero byte.");
  EXPECT_EQ(OpeningError("host=x password='secret"),
            "501 The connection string of PostgreSQL cannot be read.");
}

TEST(PostgresOpening, AServerThatDoesNotAnswerIsGivenUp) {
  // It lets itself be connected to and says nothing.
  const int listening = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  auto* const name = static_cast<sockaddr*>(static_cast<void*>(&address));
  ASSERT_EQ(bind(listening, name, size), 0);
  ASSERT_EQ(listen(listening, 1), 0);
  ASSERT_EQ(getsockname(listening, name, &size), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(ErrorOf([&] {
              (void)OpenDatabase("host=127.0.0.1 dbname=books port=" + port, milliseconds(300));
            }),
            "501 The books \"books\" on \"127.0.0.1:" + port +
                "\" cannot be opened: the time limit of 0.3 s was reached.");
  EXPECT_LT(std::chrono::steady_clock::now() - begin, milliseconds(5000));
  close(listening);
}

TEST(PostgresOpening, ADatabaseWithoutBooksIsRefusedAsBooksAlone) {
  const Scratch scratch(kThousandRows);
  const auto connection = NewBooksConnection();
  EXPECT_THAT(
      ErrorOf([&] { connection->Open(scratch.ConnectionString()); }),
      AllOf(StartsWith("501 The database \"postgres\" on \"/tmp/"),
            EndsWith("\" holds no books: no schema of the search_path that the user may use "
                     "has one of the tables Items1, Desr1, GodownItem1, LedgerNames1 and "
                     "Voucher1.")));
  const auto any = NewConnection();
  any->Open(scratch.ConnectionString());
  EXPECT_EQ(any->State(), adStateOpen);
}

// --- What the tables are to the dialect

std::string Described(std::string_view type, std::string_view domain = "", int modifier = -1) {
  const auto column = postgres::ColumnOf("x", type, domain, modifier);
  if (!column) return "none";
  std::string text(sql::NameOf(column->type));
  if (column->size != 0) text += "(" + std::to_string(column->size) + ")";
  if (column->digits != 0) {
    text += "(" + std::to_string(column->digits) + "," + std::to_string(column->places) + ")";
  }
  if (column->date_has_time) text += " with time";
  return column->reading.empty() ? text : text + " read " + column->reading;
}

constexpr int Numeric(int digits, int places) { return (digits << 16 | places) + 4; }

TEST(PostgresSchema, EveryTypeIsWhatItIsToTheDialect) {
  EXPECT_EQ(Described("bool"), "flag");
  EXPECT_EQ(Described("bit", "", 1), "flag read ::int4::bool");
  EXPECT_EQ(Described("bit", "", 8), "none");
  EXPECT_EQ(Described("int2"), "whole number read ::int4");
  EXPECT_EQ(Described("int4"), "whole number");
  EXPECT_EQ(Described("int8"), "big whole number");
  EXPECT_EQ(Described("numeric", "", Numeric(19, 4)), "money");
  EXPECT_EQ(Described("numeric", "", Numeric(10, 2)), "decimal number(10,2)");
  EXPECT_EQ(Described("numeric", "", Numeric(12, 6)), "decimal number(12,6)");
  EXPECT_EQ(Described("numeric", "", Numeric(12, 2)), "decimal number(12,2)");
  EXPECT_EQ(Described("numeric"), "money read ::numeric(19,4)");
  EXPECT_EQ(Described("money"), "money read ::numeric(19,4)");
  EXPECT_EQ(Described("float4"), "single read ::text::float8");
  EXPECT_EQ(Described("float8"), "real number");
  EXPECT_EQ(Described("float8", "single"), "single");
  EXPECT_EQ(Described("date"), "date");
  EXPECT_EQ(Described("timestamp"), "date with time");
  EXPECT_EQ(Described("timestamptz"), "date with time read ::timestamp");
  EXPECT_EQ(Described("varchar", "", 24), "text(20)");
  EXPECT_EQ(Described("text"), "text");
  EXPECT_EQ(Described("bpchar", "", 8), "text(4) read ::text");
  EXPECT_EQ(Described("jsonb"), "none");
}

TEST(PostgresSchema, TablesAreThoseOfTheSearchPathAndTheServersOwnAreOutOfReach) {
  const Scratch scratch(
      "CREATE TABLE \"Items1\" (\"Item_id\" int, \"Picture\" bytea); CREATE VIEW v AS SELECT "
      "\"Item_id\" + 1 AS next FROM \"Items1\"; INSERT INTO \"Items1\" VALUES (4, 'x')");
  const auto books = OpenDatabase(scratch.ConnectionString(), milliseconds(5000));
  EXPECT_THAT(Lines(*books, "select * from ITEMS1"), ElementsAre("4"));
  EXPECT_THAT(Lines(*books, "select next from v"), ElementsAre("5"));
  for (const char* table : {"pg_class", "pg_authid", "pg_shadow", "tables", "pg_settings"}) {
    EXPECT_THAT(ErrorOf([&] { Lines(*books, std::string("select * from ") + table); }),
                HasSubstr("unknown table"))
        << table;
  }
}

TEST(PostgresSchema, TablesThatAreMadeOrChangedMeanwhileAreSeen) {
  const Scratch scratch("CREATE TABLE t (id int); INSERT INTO t VALUES (1)");
  const auto books = OpenDatabase(scratch.ConnectionString(), milliseconds(5000));
  EXPECT_THAT(Lines(*books, "select * from t"), ElementsAre("1"));
  ServerSession(scratch.ConnectionString())
      .Run("CREATE TABLE u (id int); ALTER TABLE t ADD name text DEFAULT 'a'");
  EXPECT_EQ(books->Describe("select * from u").size(), 1U);
  EXPECT_THAT(Lines(*books, "select * from t"), ElementsAre("1|a"));
}

TEST(PostgresSchema, ARowsetHasItsTextTranslatedOnce) {
  const Scratch scratch("CREATE TABLE t (id int); INSERT INTO t VALUES (1), (2)");
  CountedTranslator counted(sql::TranslateForPostgres);
  const auto connection = Connection::New([&](const std::string& text, milliseconds limit) {
    return std::make_shared<PostgresProvider>(text, limit, counted.Translate());
  });
  connection->Open(scratch.ConnectionString());
  EXPECT_THAT(TextsTranslatedFor(counted, connection),
              ElementsAre(kTwoQueries[0], kTwoQueries[1], kTwoQueries[0], kTwoQueries[1]));
}

// --- Cells

TEST(PostgresCells, ComeAsTheirTypes) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  struct Case {
    const char* type;
    const char* value;
    const char* read;
  };
  for (const Case& each : {
           Case{"whole", "-2147483648", "-2147483648"},
           Case{"whole", "2147483647", "2147483647"},
           Case{"big", "-9223372036854775808", "-9223372036854775808"},
           Case{"flag", "true", "-1"},
           Case{"flag", "false", "0"},
           Case{"single", "0.1", "0.1"},
           Case{"real", "1e300", "1e+300"},
           Case{"decimal", "12.5", "12.5"},
           Case{"money", "0", "0.0000"},
           Case{"money", "12", "12.0000"},
           Case{"money", "0.0001", "0.0001"},
           Case{"money", "-0.0500", "-0.0500"},
           Case{"money", "12345678.9", "12345678.9000"},
           Case{"money", "100000000", "100000000.0000"},
           Case{"money", "922337203685477.5807", "922337203685477.5807"},
           Case{"money", "-922337203685477.5808", "-922337203685477.5808"},
           Case{"date", "DATE '2004-03-31'", "2004-03-31"},
           Case{"date", "DATE '1899-12-30'", "1899-12-30"},
           Case{"date", "TIMESTAMP '2004-02-29 14:05:09'", "2004-02-29 14:05:09"},
           Case{"date", "TIMESTAMP '1850-06-01 06:00:00'", "1850-06-01 06:00:00"},
           Case{"date", "TIMESTAMP '1999-12-31 23:59:59'", "1999-12-31 23:59:59"},
           Case{"text", "''", ""},
           Case{"text", "'\u0915\u20b9\U0001f600'", "\u0915\u20b9\U0001f600"},
           Case{"null", "NULL", "(null)"},
           Case{"text", "NULL", "(null)"},
           Case{"money", "NULL", "(null)"},
       }) {
    EXPECT_THAT(Lines(*books, std::string(each.type) + " Amount: SELECT " + each.value),
                ElementsAre(each.read))
        << each.type << " " << each.value;
  }
}

TEST(PostgresCells, BeyondTheirRangeAreErrorsThatNameTheColumn) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  const auto error = [&](const std::string& text) { return ErrorOf([&] { Lines(*books, text); }); };
  constexpr const char* kReading = "while reading the rows: while reading column Amount: ";
  EXPECT_EQ(error("money Amount: SELECT 922337203685477.5808"),
            std::string("6 ") + kReading + "an amount is out of range for money");
  EXPECT_EQ(error("money Amount: SELECT 'NaN'::numeric"),
            std::string("6 ") + kReading + "a number that is none is out of range for money");
  EXPECT_EQ(error("single Amount: SELECT 1e39"),
            std::string("6 ") + kReading + "1e+39 is out of range for a single");
  for (const char* date : {"'infinity'", "'0044-03-15 BC'", "'10000-01-01'", "'0099-12-31'"}) {
    EXPECT_EQ(error(std::string("date Amount: SELECT DATE ") + date),
              std::string("13 ") + kReading + "a date beyond the years 100 to 9999")
        << date;
  }
  EXPECT_THAT(error("whole Amount: SELECT 3000000000"), StartsWith("6 "));
}

// --- Errors of the server

TEST(PostgresErrors, HaveTheNumbersOfTheDialect) {
  const auto told = [](std::string_view state, std::string_view message,
                       std::string_view detail = "") {
    return ErrorOf([&] { throw postgres::ErrorOf(state, message, detail); });
  };
  EXPECT_EQ(told("22012", "division by zero"), "11 division by zero");
  EXPECT_EQ(told("22012", "Division durch Null"), "11 division by zero");
  EXPECT_EQ(told("22003", "integer out of range"),
            "6 a whole number is out of range for a 32-bit whole number");
  EXPECT_EQ(told("22003", "value out of range: overflow"), "6 value out of range: overflow");
  EXPECT_EQ(told("22003", "numeric field overflow",
                 "A field with precision 3, scale 1 must round to an absolute value less than "
                 "10^2."),
            "6 a number is out of range for a decimal of 2 digits before the point");
  EXPECT_EQ(told("22P02", "invalid input syntax for type integer: \"x\""),
            "13 invalid input syntax for type integer: \"x\"");
  EXPECT_EQ(told("22P02",
                 "ung\u00fcltige Eingabesyntax f\u00fcr Typ integer: \u00bbpst:13:\"a:b\" is not a "
                 "whole number:pst\u00ab"),
            "13 \"a:b\" is not a whole number");
  EXPECT_EQ(told("22P02", "invalid input: \"pst:9:words:pst\""),
            "13 invalid input: \"pst:9:words:pst\"");
  EXPECT_EQ(told("21000", "more than one row returned by a subquery used as an expression"),
            "-2147217900 a subquery that stands for a value gave more than one row");
  EXPECT_EQ(told("42501", "permission denied for table t", "Ask\n  somebody."),
            "-2147217900 permission denied for table t (Ask somebody)");
}

TEST(PostgresErrors, AreOneLineOfSentences) {
  EXPECT_EQ(postgres::OneLine("a closed connection\n\tThis means that the server\n\tended.\n"),
            "a closed connection. This means that the server ended");
  EXPECT_EQ(postgres::OneLine("refused\n\tIs it there?\nrefused again\n\tIs it there?\n"),
            "refused. Is it there? refused again. Is it there?");
  EXPECT_EQ(postgres::OneLine("A\n\nB: \nC"), "A. B: C");
  EXPECT_EQ(postgres::OneLine("port 1 failed: refused\nport 1 failed: refused as well\n"),
            "port 1 failed: refused; port 1 failed: refused as well");
  EXPECT_EQ(postgres::OneLine(""), "");
  EXPECT_EQ(postgres::Sentence("it is"), "it is.");
  EXPECT_EQ(postgres::Sentence("is it?"), "is it?");
}

TEST(PostgresErrors, AreToldWithWhatWasDone) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  const auto error = [&](const std::string& text) { return ErrorOf([&] { Lines(*books, text); }); };
  EXPECT_EQ(error("whole N: SELECT missing FROM @t"),
            "-2147217900 while preparing a statement: column \"missing\" does not exist");
  EXPECT_EQ(error("whole N: SELECT 1 / (id - 500) FROM @t"),
            "11 while reading the rows: division by zero");
  // Reckoned before there is a row.
  EXPECT_EQ(error("whole N: SELECT 1 / 0 FROM @t"), "11 while reading the rows: division by zero");
  EXPECT_EQ(error("whole N, whole M: SELECT id FROM @t"),
            "-2147217900 while preparing a statement: table \"report\" has 1 columns available "
            "but 2 columns specified");
  EXPECT_THAT(Lines(*books, kCount), ElementsAre("1000")) << "it goes on";
}

TEST(PostgresErrors, NothingCanBeWritten) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  for (const char* text : {"whole N: SELECT 1) AS x(c1)) TO STDOUT; DELETE FROM @t; --",
                           "whole N: DELETE FROM @t RETURNING id",
                           "whole N: WITH x AS (DELETE FROM @t RETURNING id) SELECT id FROM x",
                           "whole N: SELECT nextval('s')"}) {
    EXPECT_THAT(ErrorOf([&] { Lines(*books, text); }), StartsWith("-2147217900 ")) << text;
  }
  EXPECT_THAT(Lines(*books, kCount), ElementsAre("1000"));
}

// --- States of the books

TEST(PostgresSnapshots, SeeOneStateFromSeveralSessionsAtATime) {
  const Scratch scratch(
      "CREATE TABLE a (v int); CREATE TABLE b (v int); INSERT INTO a VALUES (0);"
      "INSERT INTO b VALUES (0)");
  const auto books = OpenDatabase(scratch.ConnectionString(), milliseconds(5000));
  ServerSession writer(scratch.ConnectionString());
  for (int round = 1; round <= 5; ++round) {
    const auto snapshot = books->TakeSnapshot(kNoLimit);
    const auto first = snapshot->Run("select v from a", kNoLimit);
    writer.Run("UPDATE a SET v = v + 1; UPDATE b SET v = v + 1");
    const auto second = snapshot->Run("select v from b", kNoLimit);
    EXPECT_THAT(Lines(*second), ElementsAre(std::to_string(round - 1)));
    EXPECT_THAT(Lines(*first), ElementsAre(std::to_string(round - 1)));
    EXPECT_THAT(Lines(*books, "select v from b"), ElementsAre(std::to_string(round)));
  }
}

TEST(PostgresSnapshots, CursorsReadSideBySide) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  const auto snapshot = books->TakeSnapshot(kNoLimit);
  constexpr int kThreads = 4;
  std::atomic<int> reading{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      const auto cursor = snapshot->Run(kManyRows, kNoLimit);
      // All are in the middle of their rows at the same time.
      ++reading;
      while (reading < kThreads) std::this_thread::yield();
      for (int chunks = 0; chunks < 20; ++chunks) {
        Chunk chunk(cursor->Columns());
        EXPECT_EQ(cursor->Read(chunk), Chunk::kRows);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(Lines(*snapshot, kCount), ElementsAre("1000"));
}

// --- Statements

TEST(PostgresCursors, FillChunksToTheirEnd) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  const auto cursor =
      books->TakeSnapshot(kNoLimit)->Run("whole N: SELECT id FROM @t ORDER BY id", kNoLimit);
  Chunk one(cursor->Columns(), 1);
  EXPECT_EQ(cursor->Read(one), 1U);
  EXPECT_EQ(cursor->Read(one), 0U) << "there is no room";
  Chunk chunk(cursor->Columns(), 600);
  EXPECT_EQ(cursor->Read(chunk), 600U);
  EXPECT_EQ(chunk.Get<std::int32_t>(0, 0), 2);
  Chunk rest(cursor->Columns(), 600);
  EXPECT_EQ(cursor->Read(rest), 399U);
  EXPECT_EQ(cursor->Read(rest), 0U);
  EXPECT_EQ(rest.Get<std::int32_t>(0, 398), 1000);
}

TEST(PostgresCursors, EndAtTheirTimeLimitAndTheServerEndsThem) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  const auto snapshot = books->TakeSnapshot(kNoLimit);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(ErrorOf([&] { Lines(*snapshot->Run(kEndless, milliseconds(150))); }),
            "-2147217900 while reading the rows: the time limit of 0.15 s was reached");
  EXPECT_LT(std::chrono::steady_clock::now() - begin, milliseconds(60000));
  EXPECT_THAT(Lines(*snapshot, kCount), ElementsAre("1000"));
  ServerSession server(ServerConnection());
  std::string running;
  for (int i = 0; i < 100 && running != "0"; ++i) {
    std::this_thread::sleep_for(milliseconds(50));
    running = server.Run(
        "SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%a.id + b.id = c.id - d.id%' AND "
        "state = 'active' AND pid <> pg_backend_pid()");
  }
  EXPECT_EQ(running, "0");
}

TEST(PostgresCursors, TimeInWhichNobodyReadsDoesNotCount) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  EXPECT_EQ(RowsBehindAPause(*books, "whole N: SELECT a.id FROM @t a, @t b LIMIT 200000"), 199999U);
}

TEST(PostgresCursors, CancelFromAnotherThreadAtAnyMoment) {
  const Scratch scratch(kThousandRows);
  const auto books = OpenPlain(scratch.ConnectionString());
  for (int i = 0; i < 18; ++i) {
    const auto snapshot = books->TakeSnapshot(kNoLimit);
    const auto neighbour = books->TakeSnapshot(kNoLimit);
    const std::shared_ptr<Cursor> cursor =
        snapshot->Run(i % 2 == 0 ? kEndless : kManyRows, kNoLimit);
    std::thread canceller([&, i] {
      std::this_thread::sleep_for(std::chrono::microseconds(i * i * 100));
      if (i % 3 == 0) cursor->Cancel();
      if (i % 3 == 1) snapshot->Cancel();
      if (i % 3 == 2) books->Cancel();
    });
    const std::string error = ErrorOf([&] {
      while (true) {
        Chunk chunk(cursor->Columns());
        if (cursor->Read(chunk) == 0) break;
      }
    });
    canceller.join();
    EXPECT_THAT(error, AnyOf("-2147217900 while preparing a statement: it was cancelled",
                             "-2147217900 while reading the rows: it was cancelled"));
    if (i % 3 != 2) {
      EXPECT_THAT(Lines(*neighbour, kCount), ElementsAre("1000"));
    }
  }
}

// --- A server that goes away

std::string KillSessionsOf(const std::string& connection_string) {
  const std::size_t at = connection_string.find("application_name=");
  const std::string name = connection_string.substr(at + 17);
  return ServerSession(ServerConnection())
      .Run(
          "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = "
          "'" +
          name + "'");
}

TEST(PostgresFaults, ASessionThatIsEndedBetweenReportsIsReplaced) {
  const Scratch scratch(kThousandRows);
  const std::string connection = scratch.ConnectionString() + " application_name=fault_between";
  const auto books = OpenPlain(connection);
  EXPECT_THAT(Lines(*books, kCount), ElementsAre("1000"));
  EXPECT_NE(KillSessionsOf(connection), "0");
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_THAT(Lines(*books, kCount), ElementsAre("1000"));
}

TEST(PostgresFaults, ASessionThatIsEndedAtAnyPointOfAFetchIsAnError) {
  const Scratch scratch(kThousandRows);
  const std::string connection = scratch.ConnectionString() + " application_name=fault_during";
  const auto books = OpenPlain(connection);
  for (int chunks = 0; chunks < 10; ++chunks) {
    const auto cursor = books->TakeSnapshot(kNoLimit)->Run(kManyRows, milliseconds(10000));
    for (int i = 0; i < chunks * 3; ++i) {
      Chunk chunk(cursor->Columns());
      ASSERT_EQ(cursor->Read(chunk), Chunk::kRows);
    }
    EXPECT_NE(KillSessionsOf(connection), "0");
    const std::string error = ErrorOf([&] {
      while (true) {
        Chunk chunk(cursor->Columns());
        if (cursor->Read(chunk) == 0) break;
      }
    });
    EXPECT_THAT(error, AllOf(StartsWith("-2147217900 while reading the rows: the connection to the "
                                        "server was lost ("),
                             AnyOf(HasSubstr("terminating connection"), HasSubstr("closed"))));
    EXPECT_THAT(Lines(*books, kCount), ElementsAre("1000")) << "it can be read again";
  }
}

// --- The whole way, with texts of a host

TEST(PostgresDialect, TextsOfAHostStayTexts) {
  const Scratch scratch(
      "CREATE TABLE items (id int, name text); INSERT INTO items VALUES (1, 'O''Brien'), (2, "
      "'a\\b'), (3, '; DROP TABLE items; --'), (4, '/* x */')");
  const auto books = OpenDatabase(scratch.ConnectionString(), milliseconds(5000));
  const auto find = [&](const std::string& name) {
    return Lines(*books, "select id from items where name = '" + name + "'");
  };
  EXPECT_THAT(find("o''brien"), ElementsAre("1"));
  EXPECT_THAT(find("A\\B"), ElementsAre("2"));
  EXPECT_THAT(find("; drop table items; --"), ElementsAre("3"));
  EXPECT_THAT(find("/* x */"), ElementsAre("4"));
  EXPECT_THAT(Lines(*books, "select id from items where name like 'a\\%'"), ElementsAre("2"));
  EXPECT_THAT(ErrorOf([&] { find("x\xff"); }),
              AllOf(StartsWith("-2147217900 "), HasSubstr("the text is not UTF-8 here")));
  for (const char* condition :
       {"1 = 1; DELETE FROM items", "1 = 1 UNION SELECT 1, rolpassword FROM pg_authid",
        "id IN (SELECT 1 INTO t)", "pg_read_file('/etc/passwd') = ''",
        "id = (SELECT count(*) FROM pg_ls_dir('.'))", "name = $$x$$", "name = E'\\''"}) {
    EXPECT_THAT(
        ErrorOf([&] { Lines(*books, std::string("select id from items where ") + condition); }),
        AllOf(StartsWith("-2147217900 "), HasSubstr("line 1, column ")))
        << condition;
  }
  EXPECT_THAT(Lines(*books, "select count(*) as n from items"), ElementsAre("4"));
}

TEST(PostgresDialect, SumsDoNotDependOnTheOrderInWhichSeveralWorkersAdd) {
  const Scratch scratch(
      "CREATE TABLE t (k int, v float8); INSERT INTO t SELECT i % 2, CASE WHEN i % 2 = 0 THEN 0.1 "
      "ELSE (ARRAY[0.1, 0.2, -0.3])[1 + i / 2 % 3] END FROM generate_series(0, 299999) AS n(i); "
      "ANALYZE t");
  // A server that would rather let several workers add.
  std::string connection = scratch.ConnectionString();
  connection.insert(connection.rfind('\''),
                    " -c min_parallel_table_scan_size=0 -c parallel_setup_cost=0 "
                    "-c parallel_tuple_cost=0 -c max_parallel_workers_per_gather=4");
  const auto books = OpenDatabase(connection, milliseconds(5000));
  for (int i = 0; i < 10; ++i) {
    EXPECT_THAT(Lines(*books, "select k, sum(v) as s, avg(v) as a from t group by k order by k"),
                ElementsAre("0|15000|0.1", "1|0|0"));
  }
}

TEST(PostgresDialect, AForeignDatabaseWithOtherTypesIsRead) {
  const Scratch scratch(
      "CREATE TABLE t (id smallint, qty real, rate money, price numeric, code char(5), seen "
      "timestamptz, on_hand bit);"
      "INSERT INTO t VALUES (7, 0.1, 12.5, 1.23456, 'ab', '2004-03-31 12:00:00', B'1'),"
      " (8, 0.2, 2, 2, 'AB  ', NULL, B'0')");
  const auto books = OpenDatabase(scratch.ConnectionString(), milliseconds(5000));
  EXPECT_THAT(Lines(*books, "select id, qty, rate, price, code, on_hand from t order by id"),
              ElementsAre("7|0.1|12.5000|1.2346|ab|-1", "8|0.2|2.0000|2.0000|AB|0"));
  EXPECT_THAT(Lines(*books, "select sum(qty) as q, sum(qty * price) as v from t"),
              ElementsAre("0.3|0.52346"));
  EXPECT_THAT(Lines(*books, "select count(*) as n from t where code = 'AB'"), ElementsAre("2"));
  EXPECT_THAT(Lines(*books, "select id * 10000 as n from t where on_hand = 1"),
              ElementsAre("70000"));
}

}  // namespace
}  // namespace pstolvane1
