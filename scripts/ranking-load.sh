#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The ranking's load and fault run, all on this machine's loopback:
#
#   scripts/ranking-load.sh [--short] [BUILD_DIR]
#
# 1. Replays made by the game's own tools: random games to their end
#    (quillmere-soak --keep, some from a stretch of the recorded boss game),
#    bot games (quillmere-bot --lose) and the recorded bot games; then
#    forged scores, damaged files, copies under another name and files sent
#    twice mixed in (quillmere-ranking-load mix).
# 2. The truth worked out offline: every file played by quillmere-replay.
# 3. Speed: one worker alone verifies a queue of honest replays; its
#    verifications and steps a second against quillmere-replay's.
# 4. Faults: the server on PostgreSQL 15 (started here) with two worker
#    processes; the replays sent at a steady rate while a worker is killed
#    with SIGKILL and started again (10 times) and the server restarted
#    once. At the end every submission has exactly one verdict, the
#    accepted ones are exactly the honest ones, and the ranking is the one
#    worked out offline.
# 5. GET /api/ranking at 200 requests a second for 30 s: p50 and p99.
#
# The full run sends 2,000 replays and takes a few minutes; --short (what
# scripts/test.sh runs) sends about 200 with 3 kills and reads for 5 s.
set -euo pipefail
cd "$(dirname "$0")/.."

short=0
build=build
for argument in "$@"; do
  case "$argument" in
    --short) short=1 ;;
    -h | --help)
      sed -n '3,24p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) build="$argument" ;;
  esac
done

game="$build/game"
ranking="$PWD/$game/quillmere-ranking"
load="$PWD/$build/tools/ranking/quillmere-ranking-load"
replay_tool="$PWD/$game/quillmere-replay"
soak="$PWD/$game/quillmere-soak"
bot="$PWD/$game/quillmere-bot"
for program in "$ranking" "$load" "$replay_tool" "$soak" "$bot"; do
  [[ -x "$program" ]] || { echo "ranking-load: no $program (build first)" >&2; exit 2; }
done
pg_bin=/usr/lib/postgresql/15/bin
[[ -x "$pg_bin/initdb" ]] || { echo "ranking-load: no PostgreSQL 15 (install-deps.sh)" >&2; exit 2; }

if ((short)); then
  soak_games=70 soak_boss_games=30 bot_games=0
  forged=15 damaged=18 renamed=10 duplicates=20
  speed_files=60 rate=25 kills=3 read_seconds=5
else
  soak_games=900 soak_boss_games=450 bot_games=4
  forged=150 damaged=150 renamed=100 duplicates=241
  speed_files=300 rate=15 kills=10 read_seconds=30
fi

work=$(mktemp -d /tmp/qm-ranking-load-XXXXXX)
chmod 755 "$work"
started_pids=()
pg_data="$work/pg/data"
as_postgres=()
[[ $(id -u) -eq 0 ]] && as_postgres=(runuser -u postgres --)

cleanup() {
  local status=$?
  touch "$work/stop"
  for pid in "${started_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  # The workers the loops started last.
  for file in "$work"/worker*.pid; do
    [[ -e "$file" ]] && kill -TERM "$(cat "$file")" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  for file in "$work"/worker*.pid; do
    [[ -e "$file" ]] || continue
    for ((i = 0; i < 100; i++)); do
      kill -0 "$(cat "$file")" 2>/dev/null || break
      sleep 0.1
    done
  done
  if [[ -e "$pg_data/postmaster.pid" ]]; then
    "${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$pg_data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if ((status != 0)); then
    echo "ranking-load: FAILED; the logs:" >&2
    tail -n 20 "$work"/*.log >&2 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

now_ms() { date +%s%3N; }

# A port nobody listens on.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
}

echo "== 1. replays made by the game's own tools"
t=$SECONDS
mkdir -p "$work/honest/soak" "$work/honest/soak-boss" "$work/honest/bot" "$work/honest/recorded"
"$soak" --games "$soak_games" --frames 4000 --seed 11 --keep "$work/honest/soak" >"$work/soak.log"
"$soak" --games "$soak_boss_games" --frames 3000 --seed 12 \
  --from tests/data/replays/bot-boss.rpy --keep "$work/honest/soak-boss" >"$work/soak-boss.log"
for ((i = 0; i < bot_games; i++)); do
  "$bot" --lose --step $((6 + i)) --out "$work/honest/bot/lose-$i.rpy" >"$work/bot.log" 2>&1
done
cp tests/data/replays/bot-*.rpy "$work/honest/recorded/"
"$load" mix "$work/honest/soak" "$work/honest/soak-boss" "$work/honest/bot" \
  "$work/honest/recorded" --out "$work/mix" --forged "$forged" --damaged "$damaged" \
  --renamed "$renamed" --duplicates "$duplicates" --seed 7
echo "   made in $((SECONDS - t)) s"

echo "== 2. the truth, offline, from quillmere-replay"
t=$SECONDS
"$load" truth --dir "$work/mix" --replay-tool "$replay_tool" --out "$work/truth.tsv"
echo "   worked out in $((SECONDS - t)) s"

echo "== PostgreSQL 15 on 127.0.0.1"
mkdir -p "$work/pg"
[[ $(id -u) -eq 0 ]] && chown postgres: "$work/pg"
pg_port=$(free_port)
"${as_postgres[@]}" "$pg_bin/initdb" -D "$pg_data" -A trust -U postgres -E UTF8 >"$work/initdb.log"
"${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$pg_data" -l "$work/pg/log" -w -t 60 \
  -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null
for name in speed faults; do
  "${as_postgres[@]}" "$pg_bin/psql" -q -h 127.0.0.1 -p "$pg_port" -U postgres -d postgres \
    -c "CREATE DATABASE $name" >/dev/null
done
db_of() { echo "postgresql://postgres@127.0.0.1:$pg_port/$1"; }

# serve on DB at PORT (0: a free one); sets server_pid and server_port.
start_server() {
  local db="$1" port="$2" log="$work/server.log"
  : >"$work/server.out"
  "$ranking" serve --db "$db" --listen "127.0.0.1:$port" --submissions-per-minute 0 \
    >"$work/server.out" 2>>"$log" &
  server_pid=$!
  started_pids+=("$server_pid")
  for ((i = 0; i < 200; i++)); do
    if grep -q "listening on" "$work/server.out"; then break; fi
    sleep 0.05
  done
  server_port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
  [[ -n "$server_port" ]] || { echo "ranking-load: the server did not start" >&2; exit 1; }
}

# A worker that is started again whenever it ends, until the run stops.
run_worker() {
  local index="$1" db="$2"
  while [[ ! -e "$work/stop" ]]; do
    "$ranking" work --db "$db" --time-limit 5 --lease 8 >/dev/null 2>>"$work/worker$index.log" &
    echo $! >"$work/worker$index.pid"
    wait $! || true
    sleep 0.2
  done
}

echo "== 3. speed: one worker on a queue of $speed_files honest replays"
mkdir -p "$work/speed"
grep -P '^soak-soak-[^\t]*\taccepted\t' "$work/truth.tsv" | head -n "$speed_files" | cut -f1 \
  >"$work/speed/order.txt"
while read -r file; do ln -s "$work/mix/$file" "$work/speed/$file"; done <"$work/speed/order.txt"
start_server "$(db_of speed)" 0
"$load" submit --dir "$work/speed" --server "127.0.0.1:$server_port" --rate 1000 \
  --out "$work/speed-submissions.tsv" >/dev/null
since=$(now_ms)
"$ranking" work --db "$(db_of speed)" >/dev/null 2>>"$work/worker-speed.log" &
speed_worker=$!
started_pids+=("$speed_worker")
"$load" check --db "$(db_of speed)" --server "127.0.0.1:$server_port" --truth "$work/truth.tsv" \
  --submissions "$work/speed-submissions.tsv" --wait 300 >"$work/speed-check.log" ||
  { cat "$work/speed-check.log"; exit 1; }
head -n 1 "$work/speed-check.log"
# quillmere-replay on the same replays, one at a time as the worker plays.
"$load" truth --dir "$work/speed" --replay-tool "$replay_tool" --jobs 1 \
  --out "$work/speed-truth.tsv" >/dev/null
"$load" speed --db "$(db_of speed)" --since "$since" --truth "$work/speed-truth.tsv"
kill -TERM "$speed_worker" "$server_pid"
wait "$speed_worker" "$server_pid" 2>/dev/null || true

submissions=$(wc -l <"$work/mix/order.txt")
echo "== 4. faults: $submissions submissions at $rate a second, two workers, $kills kills, one server restart"
start_server "$(db_of faults)" 0
port="$server_port"
# (The shell's own notice of each kill is left out.)
run_worker 1 "$(db_of faults)" 2>/dev/null &
started_pids+=($!)
run_worker 2 "$(db_of faults)" 2>/dev/null &
started_pids+=($!)
sleep 0.5
"$load" submit --dir "$work/mix" --server "127.0.0.1:$port" --rate "$rate" \
  --out "$work/submissions.tsv" &
submitter=$!
duration=$((submissions / rate))
# The kills spread over the sending, alternating between the workers; the
# server restarted half-way.
restarted=0
for ((k = 0; k < kills; k++)); do
  sleep "$(awk -v d="$duration" -v n="$kills" 'BEGIN { printf "%.2f", d / (n + 1) }')"
  if ((!restarted && k >= kills / 2)); then
    kill -TERM "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    start_server "$(db_of faults)" "$port"
    restarted=1
    echo "   server restarted"
  fi
  worker=$((k % 2 + 1))
  kill -KILL "$(cat "$work/worker$worker.pid")" 2>/dev/null || true
  echo "   worker $worker killed"
done
wait "$submitter"
"$load" check --db "$(db_of faults)" --server "127.0.0.1:$port" --truth "$work/truth.tsv" \
  --submissions "$work/submissions.tsv" --wait 300

echo "== 5. reading the ranking at 200 requests a second for $read_seconds s"
"$load" read --server "127.0.0.1:$port" --rate 200 --seconds "$read_seconds" --connections 8
echo "ranking-load: passed"
