/*
 * Holds the server's whole database schema as raw SQL scripts, each a constant string, numbered in
 * kMigrations and handed out by server_migrations for apply_migrations to run. A script runs only
 * on a database whose version is below its number, so every script is written for the schema left
 * by all the scripts before it. Later scripts depend on earlier ones: they ALTER tables made
 * earlier, such as study_lessons and recurring_quests, and their foreign keys point at tables like
 * users and cards. A step's place in the list therefore matters as much as its text.
 */
#include "storage/schema.hpp"

#include <array>

namespace tevra::storage {

namespace {

// Accounts and what hangs off them; every later table that names an account references users (id)
// with ON DELETE CASCADE. Those cascades act only on a connection where SQLite's per-connection
// foreign_keys setting is on. The email column uses the default binary collation, so its UNIQUE
// constraint treats case as different; only trimming and lower-casing before insert make two
// spellings of one address collide. Tokens are found by the hash of the token, the primary key.
// Revoking a token sets a flag rather than deleting the row, and auth_tokens_by_user serves
// per-account lookups.
constexpr const char* kAccountsAndSessions = R"sql(
CREATE TABLE users (
  id            TEXT PRIMARY KEY,              -- random UUID, shown to the client as user_id
  email         TEXT NOT NULL UNIQUE,          -- trimmed and lower-cased
  name          TEXT NOT NULL,
  password_hash TEXT NOT NULL,                 -- Argon2id string from libsodium
  created_at    TEXT NOT NULL                  -- ISO 8601 UTC
);

CREATE TABLE auth_tokens (
  token_hash BLOB PRIMARY KEY,                 -- SHA-256 of the token; the token itself is never stored
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  kind       TEXT NOT NULL CHECK (kind IN ('user', 'support')),
  created_at TEXT NOT NULL,
  expires_at INTEGER NOT NULL,                 -- Unix seconds
  revoked    INTEGER NOT NULL DEFAULT 0 CHECK (revoked IN (0, 1))
);
CREATE INDEX auth_tokens_by_user ON auth_tokens (user_id);

-- Optional modules switched off (or back on) for one account; an account
-- without a row for a module has it on.
CREATE TABLE account_modules (
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  module  TEXT NOT NULL,
  enabled INTEGER NOT NULL CHECK (enabled IN (0, 1)),
  PRIMARY KEY (user_id, module)
);

CREATE TABLE staff_capabilities (
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  capability TEXT NOT NULL,
  PRIMARY KEY (user_id, capability)
);
)sql";

// The board and the game state built on it. Label names are unique per account regardless of ASCII
// case through COLLATE NOCASE. Card lists are limited by CHECK to exactly three names, and
// cards_by_list matches reading one list ordered by position. Primary keys carry the at-most-once
// rules: focus_sessions on (user_id, session_id), daily_activity on (user_id, day), and
// game_profiles on user_id, one profile per account. exp_log and event_log use AUTOINCREMENT, so
// their ids only rise and are never reused. Their indexes let one account's rows be read in id
// order or by created_unix.
constexpr const char* kBoardAndGame = R"sql(
CREATE TABLE board_labels (
  id         TEXT PRIMARY KEY,                 -- random UUID
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name       TEXT NOT NULL,
  color      TEXT,
  created_at TEXT NOT NULL,
  UNIQUE (user_id, name COLLATE NOCASE)
);

CREATE TABLE cards (
  id           TEXT PRIMARY KEY,               -- random UUID
  user_id      TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  title        TEXT NOT NULL,
  list         TEXT NOT NULL CHECK (list IN ('To Do', 'Doing', 'Done')),
  position     INTEGER NOT NULL,               -- order inside the list, smallest first
  difficulty   INTEGER,                        -- 1, 2, 3, 5, 8, 13, 21 or NULL
  description  TEXT NOT NULL DEFAULT '',
  due          TEXT,                           -- ISO 8601 UTC
  minutes      INTEGER NOT NULL DEFAULT 0,     -- focus minutes logged on the card
  created_at   TEXT NOT NULL,
  updated_at   TEXT NOT NULL,
  completed_at TEXT,                           -- first time the card reached Done
  completed_unix INTEGER,
  archived_at  TEXT                            -- archived cards leave the board
);
CREATE INDEX cards_by_list ON cards (user_id, list, position);

CREATE TABLE card_labels (
  card_id  TEXT NOT NULL REFERENCES cards (id) ON DELETE CASCADE,
  label_id TEXT NOT NULL REFERENCES board_labels (id) ON DELETE CASCADE,
  PRIMARY KEY (card_id, label_id)
);

-- One row per logged focus session, so a retried completion logs nothing.
CREATE TABLE focus_sessions (
  user_id        TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  session_id     TEXT NOT NULL,                -- made by the client
  card_id        TEXT NOT NULL,
  logged_minutes INTEGER NOT NULL,
  exp_gained     INTEGER NOT NULL,
  completed_at   TEXT NOT NULL,
  PRIMARY KEY (user_id, session_id)
);

CREATE TABLE game_profiles (
  user_id            TEXT PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
  exp_total          INTEGER NOT NULL DEFAULT 0,
  stamina_stored     INTEGER NOT NULL,
  stamina_updated_at INTEGER NOT NULL,         -- Unix seconds
  streak_days        INTEGER NOT NULL DEFAULT 0,
  streak_last_day    TEXT,                     -- last day the daily target was met
  last_sync_day      TEXT,                     -- last day /sync closed
  sprints_finalized  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE daily_activity (
  user_id              TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  day                  TEXT NOT NULL,          -- YYYY-MM-DD, local
  cards_completed      INTEGER NOT NULL DEFAULT 0,
  hard_cards_completed INTEGER NOT NULL DEFAULT 0,
  focus_minutes        INTEGER NOT NULL DEFAULT 0,
  exp_gained           INTEGER NOT NULL DEFAULT 0,
  target_met           INTEGER NOT NULL DEFAULT 0 CHECK (target_met IN (0, 1)),
  challenge_met        INTEGER NOT NULL DEFAULT 0 CHECK (challenge_met IN (0, 1)),
  challenge_claimed    INTEGER NOT NULL DEFAULT 0 CHECK (challenge_claimed IN (0, 1)),
  PRIMARY KEY (user_id, day)
);

CREATE TABLE exp_log (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at    TEXT NOT NULL,
  amount        INTEGER NOT NULL,
  source        TEXT NOT NULL,
  source_detail TEXT NOT NULL,
  attributes    TEXT NOT NULL DEFAULT '{}'     -- JSON object
);
CREATE INDEX exp_log_by_user ON exp_log (user_id, id);

CREATE TABLE penalties (
  id           TEXT PRIMARY KEY,
  user_id      TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  penalty_type TEXT NOT NULL,
  triggered_by TEXT NOT NULL,
  effects      TEXT NOT NULL,                  -- JSON object
  created_at   TEXT NOT NULL,
  expires_unix INTEGER NOT NULL
);
CREATE INDEX penalties_by_user ON penalties (user_id, expires_unix);

CREATE TABLE quests (
  id               TEXT PRIMARY KEY,
  user_id          TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  title            TEXT NOT NULL,
  quest_type       TEXT NOT NULL,
  status           TEXT NOT NULL,
  objective        TEXT NOT NULL DEFAULT '',
  description      TEXT NOT NULL DEFAULT '',
  deadline         TEXT,
  progress_current INTEGER NOT NULL DEFAULT 0,
  progress_total   INTEGER NOT NULL DEFAULT 0,
  reward_exp       INTEGER NOT NULL DEFAULT 0,
  reward_extra     TEXT NOT NULL DEFAULT '{}',
  penalty          TEXT NOT NULL DEFAULT '{}',
  created_at       TEXT NOT NULL,
  completed_at     TEXT
);
CREATE INDEX quests_by_user ON quests (user_id, status);

CREATE TABLE recurring_quests (
  id                 TEXT PRIMARY KEY,
  user_id            TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  title              TEXT NOT NULL,
  description        TEXT NOT NULL DEFAULT '',
  status             TEXT NOT NULL,
  recurrence         TEXT NOT NULL,
  objective_per_day  TEXT NOT NULL DEFAULT '',
  card_difficulty    INTEGER,
  card_name_template TEXT NOT NULL DEFAULT '',
  card_labels        TEXT NOT NULL DEFAULT '[]',
  start_date         TEXT,
  end_date           TEXT,
  progress_current   INTEGER NOT NULL DEFAULT 0,
  progress_total     INTEGER NOT NULL DEFAULT 0,
  created_at         TEXT NOT NULL
);
CREATE INDEX recurring_quests_by_user ON recurring_quests (user_id, status);

-- Every event published to an account, for its recent activity.
CREATE TABLE event_log (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id      TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at   TEXT NOT NULL,
  created_unix INTEGER NOT NULL,
  event_type   TEXT NOT NULL,
  event        TEXT NOT NULL,
  metadata     TEXT NOT NULL                   -- JSON object
);
CREATE INDEX event_log_by_user ON event_log (user_id, created_unix);
)sql";

// Sprint numbers are unique per account through UNIQUE (user_id, number), so inserting a number
// already used fails with a constraint error. sprint_cards cascades from both sides, so deleting
// either a sprint or a card removes its links. The session table is keyed by user_id, so an
// account holds at most one sealed cookie at a time. Its sealed blob keeps the nonce in front of
// the secretbox output, so reading it back means splitting at the nonce length before opening.
// checked_user may stay NULL.
constexpr const char* kSprintsAndAssistant = R"sql(
-- Finalised sprints and the cards each took off the board.
CREATE TABLE sprints (
  id           TEXT PRIMARY KEY,               -- random UUID
  user_id      TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  number       INTEGER NOT NULL,               -- the account's sprints, from 1
  finalized_at TEXT NOT NULL,
  card_count   INTEGER NOT NULL,
  bonus_exp    INTEGER NOT NULL,               -- points credited for finalising
  UNIQUE (user_id, number)
);

CREATE TABLE sprint_cards (
  sprint_id TEXT NOT NULL REFERENCES sprints (id) ON DELETE CASCADE,
  card_id   TEXT NOT NULL REFERENCES cards (id) ON DELETE CASCADE,
  PRIMARY KEY (sprint_id, card_id)
);

-- The learning environment's session cookie the user pasted, sealed with
-- the server's secret key; the cookie is never stored in the clear.
CREATE TABLE brightspace_sessions (
  user_id    TEXT PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
  sealed     BLOB NOT NULL,                    -- nonce followed by the secretbox of the cookie
  stored_at  TEXT NOT NULL,
  checked_user TEXT                            -- who the environment said the session was, if it did
);
)sql";

// chat_turns_by_thread orders on (user_id, thread_id, id). Because id is AUTOINCREMENT, one
// thread's turns read back in the order they were written, and the newest are found from the end
// of that range. The role CHECK admits only 'user' and 'assistant'. tools starts as an empty JSON
// list and failed as 0 unless the insert says otherwise. Threads have no table of their own: a
// thread exists only as the turns that carry its id, so deleting its turns removes it.
constexpr const char* kAssistantThreads = R"sql(
-- The assistant's conversations as the server keeps them: each run's user
-- message and the assistant's answer, per account and thread id (the app's
-- conversation id). Only the newest turns of a thread are kept.
CREATE TABLE chat_turns (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  thread_id  TEXT NOT NULL,
  role       TEXT NOT NULL CHECK (role IN ('user', 'assistant')),
  content    TEXT NOT NULL,
  tools      TEXT NOT NULL DEFAULT '[]',     -- JSON list of {name, args, cards: [{id, title}]}
  failed     INTEGER NOT NULL DEFAULT 0 CHECK (failed IN (0, 1)),
  created_at TEXT NOT NULL
);
CREATE INDEX chat_turns_by_thread ON chat_turns (user_id, thread_id, id);
)sql";

// A track's level and its questions_per_lesson are each held by CHECK between 1 and 10, so an
// update outside that range fails instead of storing. Extensions, lessons and concepts all cascade
// from their track. Lessons and concepts also carry user_id with their own cascade from users,
// which lets them be looked up by account directly. Concepts are keyed by (track_id, name), so one
// name appears at most once per track. A lesson's answers, score, outcome and level_after stay
// NULL until it is answered.
constexpr const char* kStudyTracks = R"sql(
-- Study tracks: a subject an account learns, one lesson a day at its level.
-- An abandoned track leaves the lists but keeps its history.
CREATE TABLE study_tracks (
  id                   TEXT PRIMARY KEY,       -- random UUID
  user_id              TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  title                TEXT NOT NULL,
  topic                TEXT NOT NULL DEFAULT '',
  guidance             TEXT NOT NULL DEFAULT '',
  status               TEXT NOT NULL CHECK (status IN ('ACTIVE', 'PAUSED', 'ABANDONED')),
  level                INTEGER NOT NULL CHECK (level BETWEEN 1 AND 10),
  max_level_reached    INTEGER NOT NULL,
  questions_per_lesson INTEGER NOT NULL CHECK (questions_per_lesson BETWEEN 1 AND 10),
  lessons_generated    INTEGER NOT NULL DEFAULT 0,
  lessons_answered     INTEGER NOT NULL DEFAULT 0,
  total_questions      INTEGER NOT NULL DEFAULT 0,
  correct_answers      INTEGER NOT NULL DEFAULT 0,
  streak_days          INTEGER NOT NULL DEFAULT 0,
  last_study_day       TEXT,                   -- YYYY-MM-DD of the last answered lesson
  created_at           TEXT NOT NULL
);
CREATE INDEX study_tracks_by_user ON study_tracks (user_id, created_at);

-- One row per extension cycle of a track, oldest first.
CREATE TABLE study_track_extensions (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  track_id     TEXT NOT NULL REFERENCES study_tracks (id) ON DELETE CASCADE,
  day          TEXT NOT NULL,                  -- YYYY-MM-DD
  level_at     INTEGER NOT NULL,
  feedback     TEXT NOT NULL,
  instructions TEXT NOT NULL
);
CREATE INDEX study_track_extensions_by_track ON study_track_extensions (track_id, id);

-- Lessons as written: text, figures and questions as JSON; answers once
-- the user has answered.
CREATE TABLE study_lessons (
  id            TEXT PRIMARY KEY,              -- random UUID
  track_id      TEXT NOT NULL REFERENCES study_tracks (id) ON DELETE CASCADE,
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  lesson_date   TEXT NOT NULL,                 -- YYYY-MM-DD
  title         TEXT NOT NULL,
  level         INTEGER NOT NULL,
  level_after   INTEGER,
  content_md    TEXT NOT NULL,
  figures       TEXT NOT NULL DEFAULT '[]',    -- JSON list
  questions     TEXT NOT NULL DEFAULT '[]',    -- JSON list
  answers       TEXT,                          -- JSON list of option indexes
  answered_at   TEXT,
  score_correct INTEGER,
  score_total   INTEGER,
  outcome       TEXT,
  study_seconds INTEGER,
  engine        TEXT NOT NULL,                 -- which engine wrote it: "local" or "model"
  created_at    TEXT NOT NULL
);
CREATE INDEX study_lessons_by_track ON study_lessons (track_id, lesson_date, created_at);

-- What the account knows of each concept of a track, by Bayesian
-- knowledge tracing.
CREATE TABLE study_concepts (
  track_id      TEXT NOT NULL REFERENCES study_tracks (id) ON DELETE CASCADE,
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name          TEXT NOT NULL,
  p_know        REAL NOT NULL,
  p_learn       REAL NOT NULL,
  p_guess       REAL NOT NULL,
  p_slip        REAL NOT NULL,
  opportunities INTEGER NOT NULL DEFAULT 0,
  correct       INTEGER NOT NULL DEFAULT 0,
  parents       TEXT NOT NULL DEFAULT '[]',    -- JSON list of concept names
  position      INTEGER NOT NULL,              -- order of first appearance
  PRIMARY KEY (track_id, name)
);
CREATE INDEX study_concepts_by_user ON study_concepts (user_id);
)sql";

// The work queue, files and sources. In operations_by_key, SQLite counts NULLs as distinct in a
// unique index. So operations without an idempotency_key never conflict, while a second one with
// the same account, kind and key fails as a unique violation. operations_by_state serves taking
// the lowest queue_order in a state. study_passages_fts is an external-content FTS5 index over
// study_passages: the triggers copy each inserted passage's text and remove each deleted passage.
// The removal uses FTS5's 'delete' command, which needs the old row's id and text.
constexpr const char* kOperationsFilesAndSources = R"sql(
-- Slow work of every area, taken in order by the server's worker threads.
CREATE TABLE operations (
  id              TEXT PRIMARY KEY,            -- random UUID
  user_id         TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  kind            TEXT NOT NULL,               -- INDEX_SOURCE, GENERATE_LESSON, ...
  idempotency_key TEXT,                        -- the starter's name for its request
  subject         TEXT NOT NULL DEFAULT '',    -- what it works on: a source id, a track id
  state           TEXT NOT NULL
                  CHECK (state IN ('QUEUED', 'RUNNING', 'READY', 'ERROR', 'CANCELLED')),
  stage           TEXT NOT NULL DEFAULT '',
  progress        REAL NOT NULL DEFAULT 0,     -- 0 to 1
  input           TEXT NOT NULL DEFAULT '{}',  -- JSON
  result          TEXT,                        -- JSON, once READY
  error_code      TEXT,
  error_message   TEXT,                        -- for the user
  trace           TEXT NOT NULL DEFAULT '{}',  -- JSON: engine, stages, steps, timings
  attempts        INTEGER NOT NULL DEFAULT 0,
  queue_order     INTEGER NOT NULL,            -- taken lowest first
  created_at      TEXT NOT NULL,
  updated_at      TEXT NOT NULL,
  started_at      TEXT,
  finished_at     TEXT
);
CREATE UNIQUE INDEX operations_by_key ON operations (user_id, kind, idempotency_key);
CREATE INDEX operations_by_subject ON operations (user_id, kind, subject, created_at);
CREATE INDEX operations_by_state ON operations (state, queue_order);

-- Files accounts sent; the bytes live in the account's folder under the
-- data directory, named by id.
CREATE TABLE stored_files (
  id            TEXT PRIMARY KEY,              -- random UUID, also the file name on disk
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  content_type  TEXT NOT NULL,
  original_name TEXT NOT NULL,                 -- for display only
  size          INTEGER NOT NULL,
  created_at    TEXT NOT NULL
);
CREATE INDEX stored_files_by_user ON stored_files (user_id);

-- A track's sources: a stored file or an address, and their indexing.
CREATE TABLE study_sources (
  id            TEXT PRIMARY KEY,              -- random UUID
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  track_id      TEXT NOT NULL REFERENCES study_tracks (id) ON DELETE CASCADE,
  kind          TEXT NOT NULL CHECK (kind IN ('file', 'url')),
  title         TEXT NOT NULL,
  file_id       TEXT,                          -- stored_files id of a file source
  format        TEXT NOT NULL DEFAULT '',      -- pdf, text, markdown, html; '' until known
  url           TEXT,                          -- address of a url source
  status        TEXT NOT NULL CHECK (status IN ('PROCESSING', 'READY', 'ERROR')),
  indexed_pages INTEGER,
  passages      INTEGER NOT NULL DEFAULT 0,
  note          TEXT,                          -- for the user, when READY with a caveat
  error_message TEXT,                          -- for the user, when ERROR
  error_action  TEXT,
  created_at    TEXT NOT NULL,
  updated_at    TEXT NOT NULL
);
CREATE INDEX study_sources_by_track ON study_sources (track_id, created_at);

-- Passages of the sources' text, each with its page, searched through the
-- full-text index below (kept in step by the triggers).
CREATE TABLE study_passages (
  id        INTEGER PRIMARY KEY,
  source_id TEXT NOT NULL REFERENCES study_sources (id) ON DELETE CASCADE,
  page      INTEGER,                           -- 1-based; NULL for text without pages
  position  INTEGER NOT NULL,                  -- order within the source
  text      TEXT NOT NULL
);
CREATE INDEX study_passages_by_source ON study_passages (source_id, position);
CREATE VIRTUAL TABLE study_passages_fts USING fts5(
  text, content='study_passages', content_rowid='id',
  tokenize='unicode61 remove_diacritics 2'
);
CREATE TRIGGER study_passages_indexed AFTER INSERT ON study_passages BEGIN
  INSERT INTO study_passages_fts (rowid, text) VALUES (new.id, new.text);
END;
CREATE TRIGGER study_passages_unindexed AFTER DELETE ON study_passages BEGIN
  INSERT INTO study_passages_fts (study_passages_fts, rowid, text)
  VALUES ('delete', old.id, old.text);
END;
)sql";

// Notes with their tags in typed order, and the full-text index over title,
// text and tags that search reads (a note's row is rewritten there on every
// change; a deleted note's row goes with it).
constexpr const char* kNotes = R"sql(
CREATE TABLE notes (
  seq        INTEGER PRIMARY KEY,              -- the note's row in notes_fts
  id         TEXT NOT NULL UNIQUE,             -- random UUID
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  title      TEXT NOT NULL,
  content    TEXT NOT NULL,
  category   TEXT NOT NULL,
  pinned     INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX notes_by_user ON notes (user_id, pinned, updated_at);
CREATE TABLE note_tags (
  note_seq INTEGER NOT NULL REFERENCES notes (seq) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name     TEXT NOT NULL,
  PRIMARY KEY (note_seq, position)
);
CREATE INDEX note_tags_by_name ON note_tags (name, note_seq);
CREATE VIRTUAL TABLE notes_fts USING fts5(
  title, content, tags, tokenize='unicode61 remove_diacritics 2'
);
CREATE TRIGGER notes_unindexed AFTER DELETE ON notes BEGIN
  DELETE FROM notes_fts WHERE rowid = old.seq;
END;
)sql";

// What answering a lesson settled, kept so a retried answer replays it
// instead of awarding again, the track's last answered lesson (only that
// one may still move the level when a question is disputed), and the
// disputes with the reason the user gave.
constexpr const char* kLessonAnswers = R"sql(
ALTER TABLE study_lessons ADD COLUMN exp_awarded INTEGER;
ALTER TABLE study_lessons ADD COLUMN exp_result TEXT;      -- JSON {leveled_up, new_level}
ALTER TABLE study_tracks ADD COLUMN last_answered_lesson TEXT;

CREATE TABLE study_question_disputes (
  lesson_id      TEXT NOT NULL REFERENCES study_lessons (id) ON DELETE CASCADE,
  question_index INTEGER NOT NULL,
  reason         TEXT NOT NULL,
  level_moved    INTEGER NOT NULL CHECK (level_moved IN (0, 1)),
  created_at     TEXT NOT NULL,
  PRIMARY KEY (lesson_id, question_index)
);
)sql";

// Review items of each account's long-term memory, scheduled day by day,
// and every grade given to them (the day's grades bound the review points).
constexpr const char* kReviewItems = R"sql(
CREATE TABLE review_items (
  id              TEXT PRIMARY KEY,            -- random UUID
  user_id         TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  track_id        TEXT REFERENCES study_tracks (id) ON DELETE SET NULL,
  kind            TEXT NOT NULL
                  CHECK (kind IN ('quiz', 'flashcard_fact', 'flashcard_relation')),
  payload         TEXT NOT NULL,               -- JSON; a quiz keeps its answer here
  bloom           TEXT NOT NULL DEFAULT '',
  concept         TEXT NOT NULL DEFAULT '',
  source_kind     TEXT NOT NULL,               -- 'lesson', 'doubt', 'paper'
  source_id       TEXT NOT NULL,
  source_position INTEGER NOT NULL DEFAULT 0,  -- which question of the source
  stability       REAL,                        -- days; NULL until the first grade
  difficulty      REAL,                        -- 1 to 10; NULL until the first grade
  reps            INTEGER NOT NULL DEFAULT 0,
  lapses          INTEGER NOT NULL DEFAULT 0,
  last_review_day TEXT,                        -- YYYY-MM-DD
  due_day         TEXT NOT NULL,               -- YYYY-MM-DD
  created_at      TEXT NOT NULL,
  UNIQUE (user_id, source_kind, source_id, source_position)
);
CREATE INDEX review_items_by_due ON review_items (user_id, due_day, id);

-- How many of an account's items fall due on each day: the day's counts read
-- these few rows instead of every item.
CREATE TABLE review_due_counts (
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  due_day TEXT NOT NULL,
  items   INTEGER NOT NULL,
  PRIMARY KEY (user_id, due_day)
) WITHOUT ROWID;

CREATE TABLE review_grades (
  id            INTEGER PRIMARY KEY,
  item_id       TEXT NOT NULL REFERENCES review_items (id) ON DELETE CASCADE,
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  day           TEXT NOT NULL,                 -- YYYY-MM-DD
  grade         INTEGER NOT NULL CHECK (grade BETWEEN 1 AND 4),
  exp_awarded   INTEGER NOT NULL,
  interval_days INTEGER NOT NULL,
  created_at    TEXT NOT NULL
);
CREATE INDEX review_grades_by_day ON review_grades (user_id, day);
)sql";

// Projects: board cards grouped under a name, the focus minutes credited to
// them (one row per logged session or adopted card, so nothing is credited
// twice), and goals on the project's total whose reward is paid once.
constexpr const char* kProjects = R"sql(
CREATE TABLE projects (
  id            TEXT PRIMARY KEY,              -- random UUID
  user_id       TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name          TEXT NOT NULL,
  description   TEXT NOT NULL DEFAULT '',
  status        TEXT NOT NULL DEFAULT 'ACTIVE',
  total_minutes INTEGER NOT NULL DEFAULT 0,    -- sum of the project's entries
  created_at    TEXT NOT NULL,
  updated_at    TEXT NOT NULL
);
CREATE INDEX projects_by_user ON projects (user_id, created_at);
CREATE TABLE project_tasks (
  card_id    TEXT PRIMARY KEY REFERENCES cards (id) ON DELETE CASCADE,  -- one project per card
  project_id TEXT NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
  title      TEXT NOT NULL,                    -- the card's title when linked, for when it leaves the board
  provider   TEXT NOT NULL CHECK (provider IN ('created', 'linked')),
  linked_at  TEXT NOT NULL
);
CREATE INDEX project_tasks_by_project ON project_tasks (project_id, linked_at);
CREATE TABLE project_entries (
  id         INTEGER PRIMARY KEY,
  project_id TEXT NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
  card_id    TEXT NOT NULL,
  minutes    INTEGER NOT NULL,
  source     TEXT NOT NULL CHECK (source IN ('focus', 'adoption')),
  session_id TEXT NOT NULL,                    -- the focus session, or "adoption:" and the card
  created_at TEXT NOT NULL,
  UNIQUE (project_id, session_id)
);
CREATE INDEX project_entries_by_card ON project_entries (project_id, card_id, minutes);
CREATE INDEX project_entries_by_project ON project_entries (project_id);
CREATE TABLE project_goals (
  id             TEXT PRIMARY KEY,             -- random UUID
  project_id     TEXT NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
  title          TEXT NOT NULL,
  target_minutes INTEGER NOT NULL,
  reward_exp     INTEGER NOT NULL,
  status         TEXT NOT NULL DEFAULT 'ACTIVE' CHECK (status IN ('ACTIVE', 'ACHIEVED')),
  achieved_at    TEXT,
  created_at     TEXT NOT NULL
);
CREATE INDEX project_goals_by_project ON project_goals (project_id, status, target_minutes);
)sql";

// SQLite accepts ADD COLUMN with NOT NULL only when a default is given. Here existing recurring
// quests take '[]' for custom_days and 0 for reward_exp_per_day, while wish_id and settled_day
// stay NULL. recurring_days is keyed by (quest_id, day), so a quest has at most one row for each
// local day. recurring_days_open serves finding rows in a given state. account_time_zones holds at
// most one row per account, keyed by user_id. Wish status is limited by CHECK to four values.
constexpr const char* kRoutinesAndWishes = R"sql(
-- What a recurring quest needs to recur: the weekdays of a CUSTOM
-- recurrence (0 Sunday ... 6 Saturday), the points a kept day earns, the
-- wish it belongs to, and the last local day already settled.
ALTER TABLE recurring_quests ADD COLUMN custom_days TEXT NOT NULL DEFAULT '[]';
ALTER TABLE recurring_quests ADD COLUMN reward_exp_per_day INTEGER NOT NULL DEFAULT 0;
ALTER TABLE recurring_quests ADD COLUMN wish_id TEXT;
ALTER TABLE recurring_quests ADD COLUMN settled_day TEXT;
CREATE INDEX recurring_quests_by_wish ON recurring_quests (wish_id);
CREATE INDEX recurring_quests_to_settle ON recurring_quests (status, settled_day);

-- One row per due day of a recurring quest once its card is on the board.
CREATE TABLE recurring_days (
  quest_id TEXT NOT NULL REFERENCES recurring_quests (id) ON DELETE CASCADE,
  day      TEXT NOT NULL,                    -- YYYY-MM-DD in the account's time zone
  card_id  TEXT,                             -- the board card; NULL once the card is gone
  state    TEXT NOT NULL CHECK (state IN ('OPEN', 'KEPT', 'MISSED')),
  PRIMARY KEY (quest_id, day)
);
CREATE INDEX recurring_days_open ON recurring_days (state, quest_id);

-- The account's time zone as the app last sent it; without a row the
-- server's own zone is the account's.
CREATE TABLE account_time_zones (
  user_id            TEXT PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
  time_zone          TEXT NOT NULL,          -- IANA name, for reading back
  utc_offset_minutes INTEGER NOT NULL,
  updated_at         TEXT NOT NULL
);

CREATE TABLE wishes (
  id           TEXT PRIMARY KEY,             -- random UUID
  user_id      TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  title        TEXT NOT NULL,
  description  TEXT NOT NULL DEFAULT '',
  plan_summary TEXT NOT NULL DEFAULT '',
  status       TEXT NOT NULL CHECK (status IN ('ACTIVE', 'PAUSED', 'COMPLETED', 'ABANDONED')),
  created_at   TEXT NOT NULL
);
CREATE INDEX wishes_by_user ON wishes (user_id, created_at);
)sql";

// The focus session running on each card: a completion needs one, and logs
// no more minutes than have passed since it started.
constexpr const char* kFocusStarts = R"sql(
CREATE TABLE focus_starts (
  user_id      TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  card_id      TEXT NOT NULL REFERENCES cards (id) ON DELETE CASCADE,
  started_unix INTEGER NOT NULL,               -- the server clock's Unix seconds
  PRIMARY KEY (user_id, card_id)
);
)sql";

// A board's labels are read by account: from its labels to their cards.
// Without this index every read of a board scanned every account's card
// labels, and deleting a label scanned them for its cascade.
constexpr const char* kCardLabelsByLabel = R"sql(
CREATE INDEX card_labels_by_label ON card_labels (label_id, card_id);
)sql";

// The schema history handed to apply_migrations, in ascending version order. Class template
// argument deduction makes this a std::array of 13 Migration values. A new step is appended with a
// number above 14. Changing the text of a listed step alters only databases that have not yet
// reached its version; databases already past it keep their old schema.
constexpr std::array kMigrations{
    Migration{1, kAccountsAndSessions},
    Migration{2, kBoardAndGame},
    Migration{3, kSprintsAndAssistant},
    Migration{4, kAssistantThreads},
    Migration{5, kStudyTracks},
    Migration{6, kOperationsFilesAndSources},
    Migration{7, kNotes},
    Migration{9, kLessonAnswers},
    Migration{10, kReviewItems},
    Migration{11, kProjects},
    Migration{12, kRoutinesAndWishes},
    Migration{13, kFocusStarts},
    Migration{14, kCardLabelsByLabel},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and is never empty.
std::span<const Migration> server_migrations() { return kMigrations; }

}  // namespace tevra::storage
