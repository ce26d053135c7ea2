# Sourced by scripts/test, scripts/bench and scripts/demo: a private PostgreSQL cluster that listens
# only on a unix socket in its own folder. root cannot run PostgreSQL, so as root the cluster runs
# as the postgres user.

pg_bindir() {
    local d
    d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [[ -n $d ]] || { echo "PostgreSQL server binaries not found" >&2; return 1; }
    echo "$d"
}

as_pg_owner() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# pg_cluster_start DATADIR SOCKETDIR LOGFILE [SERVER OPTIONS]: initdb when DATADIR is empty, then start.
pg_cluster_start() {
    local data=$1 sock=$2 log=$3 extra=${4:-} bin
    bin=$(pg_bindir)
    mkdir -p "$data" "$sock" "$(dirname "$log")"
    if [[ $(id -u) -eq 0 ]]; then
        chown postgres: "$data" "$sock" "$(dirname "$log")"
        chmod 700 "$data"
    fi
    if [[ ! -f $data/PG_VERSION ]]; then
        as_pg_owner "$bin/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
    fi
    as_pg_owner "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$sock' -c max_connections=200 $extra" \
        start >/dev/null
}

pg_cluster_stop() {
    local data=$1 bin
    bin=$(pg_bindir) || return 0
    [[ -f $data/postmaster.pid ]] && as_pg_owner "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}
