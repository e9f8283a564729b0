#!/usr/bin/env bash
# The README's configuration for a school's server, exactly as written there, in Debian's
# nginx and Apache on private ports, serving the suite from a sub-folder: every type, the
# safety headers, compressed transfers, a folder's address without its slash, and the
# revalidation that lets browsers see a new build's offline worker.
# Usage: school_servers.sh <suite folder> <README.md>
set -euo pipefail
suite="$(cd "$1" && pwd)"
readme="$2"
tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"
www="$tmp/www/quirell"
mkdir -p "$tmp/www"
cp -r "$suite" "$www"
chmod -R a+rX "$tmp/www"
# Built an hour ago: a new build below is newer by more than the dates' one second.
find "$www" -exec touch -d '-1 hour' {} +

# A fenced block of the README: block <language>.
block() { awk -v lang="$1" '$0 == "```" lang { on = 1; next } on && $0 == "```" { exit } on' "$readme"; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
policy="$(sed -n 's/^Content-Security-Policy: //p' "$readme")"
[ -n "$policy" ] || { echo "no policy header in $readme"; exit 1; }

start_nginx() {
  local port="$1" conf="$tmp/nginx"
  mkdir -p "$conf"
  ln -s /etc/nginx/mime.types "$conf/mime.types"
  cat >"$conf/nginx.conf" <<CONF
daemon off;
master_process off;
pid $conf/nginx.pid;
error_log $conf/error.log;
events {}
http {
    access_log off;
    default_type application/octet-stream;
    client_body_temp_path $conf/body;
    proxy_temp_path $conf/proxy;
    fastcgi_temp_path $conf/fastcgi;
    uwsgi_temp_path $conf/uwsgi;
    scgi_temp_path $conf/scgi;
    server {
        listen 127.0.0.1:$port;
        root $tmp/www;
$(block nginx | sed "s|/var/www/quirell|$www|g")
    }
}
CONF
  nginx -c "$conf/nginx.conf" -p "$conf" 2>"$conf/stderr" &
  pids+=($!)
}

start_apache() {
  local port="$1" conf="$tmp/apache"
  mkdir -p "$conf/run"
  cat >"$conf/apache2.conf" <<CONF
ServerRoot /etc/apache2
ServerName localhost
DefaultRuntimeDir $conf/run
PidFile $conf/apache2.pid
Mutex file:$conf/run default
Listen 127.0.0.1:$port
ErrorLog $conf/error.log
User www-data
Group www-data
IncludeOptional mods-enabled/*.load
IncludeOptional mods-enabled/*.conf
# What "a2enmod headers" enables.
LoadModule headers_module /usr/lib/apache2/modules/mod_headers.so
DocumentRoot $tmp/www
$(block apache | sed "s|/var/www/quirell|$www|g")
CONF
  apache2 -f "$conf/apache2.conf" -DFOREGROUND 2>"$conf/stderr" &
  pids+=($!)
}

failures=0
fail() { echo "  $1"; failures=$((failures + 1)); }
header() { tr -d '\r' <"$1" | awk -v n="$(echo "$2" | tr A-Z a-z)" -F': ' 'tolower($1) == n { sub(/^[^:]*: /, ""); v = $0 } END { print v }'; }

check_server() {
  local name="$1" base="$2" h="$tmp/headers" b="$tmp/body"
  up() { curl -s -o /dev/null "$base/"; }
  for _ in $(seq 100); do up && break; sleep 0.1; done
  up || { echo "$name did not answer"; cat "$tmp/${name}/stderr" "$tmp/${name}/error.log" 2>/dev/null; return 1; }
  echo "$name at $base/"
  # Every type of the README's table, on the files the suite has of each.
  while read -r path want; do
    curl -s -D "$h" -o "$b" "$base/$path"
    local got
    got="$(header "$h" Content-Type)"
    case " $want " in *" ${got%%;*} "*) ;; *) fail "$path: Content-Type '$got', not one of: $want" ;; esac
    case "$path" in *.html | *.js | *.css) [[ "$got" == *"charset=utf-8"* ]] || fail "$path: no UTF-8 charset in '$got'" ;; esac
    cmp -s "$b" "$www/$path" || fail "$path: not the file's bytes"
  done <<'LIST'
index.html text/html
launcher.js text/javascript application/javascript
launcher.css text/css
trevalo/engine/simd/trevalo.wasm application/wasm
manifest.webmanifest application/manifest+json
aigua.png image/png
Arxius_quirell/Recomana.jpg image/jpeg
trevalo/fonts/LiberationSans-Regular.ttf font/ttf
Arxius_quirell/T_Trevalo.pdf application/pdf
Arxius_quirell/Dades.txt text/plain
Arxius_quirell/InformFitxa.odt application/vnd.oasis.opendocument.text
Arxius_quirell/InformFitxa.docx application/vnd.openxmlformats-officedocument.wordprocessingml.document
LIST
  # The safety headers.
  curl -s -D "$h" -o /dev/null "$base/index.html"
  [ "$(header "$h" Content-Security-Policy)" = "$policy" ] || fail "index.html: policy '$(header "$h" Content-Security-Policy)'"
  [ "$(header "$h" X-Content-Type-Options)" = nosniff ] || fail "index.html: no nosniff"
  [ "$(header "$h" Referrer-Policy)" = no-referrer ] || fail "index.html: no referrer policy"
  # Compressed for a browser that takes it, and the same bytes once uncompressed.
  for path in launcher.js quirell_launcher.js trevalo/engine/simd/trevalo.wasm trevalo/fonts/LiberationSans-Regular.ttf \
    manifest.webmanifest; do
    curl -s -H 'Accept-Encoding: gzip' -D "$h" -o "$b" "$base/$path"
    [ "$(header "$h" Content-Encoding)" = gzip ] || { fail "$path: not compressed"; continue; }
    gzip -dc <"$b" | cmp -s - "$www/$path" || fail "$path: compressed, not the file's bytes"
    echo "  $path: $(stat -c %s "$www/$path") bytes, $(stat -c %s "$b") on the wire"
  done
  # A folder's address without its slash is sent on to the address with it.
  curl -s -D "$h" -o /dev/null "$base/trevalo"
  local status location
  status="$(head -n1 "$h" | awk '{ print $2 }')"
  location="$(header "$h" Location)"
  [[ "$status" == 30[18] && "$location" == */quirell/trevalo/ ]] || fail "/quirell/trevalo: $status to '$location'"
  # The worker: revalidated on every visit, "not modified" while it is the same (compressed
  # or not), and a new build's seen at once.
  curl -s -H 'Accept-Encoding: gzip' -D "$h" -o /dev/null "$base/sw.js"
  [[ "$(header "$h" Cache-Control)" == *no-cache* ]] || fail "sw.js: Cache-Control '$(header "$h" Cache-Control)'"
  local tag modified
  tag="$(header "$h" ETag)" modified="$(header "$h" Last-Modified)"
  conditional() { curl -s -H 'Accept-Encoding: gzip' ${tag:+-H "If-None-Match: $tag"} \
    ${modified:+-H "If-Modified-Since: $modified"} -o "$b" -w '%{http_code}' "$base/sw.js"; }
  [ "$(conditional)" = 304 ] || fail "sw.js: the same worker is not answered \"not modified\""
  cp -p "$www/sw.js" "$tmp/sw.js.old"
  # As the build writes it: the worker and its compressed copy.
  { cat "$tmp/sw.js.old"; echo "// next build"; } >"$www/sw.js"
  [ ! -e "$www/sw.js.gz" ] || { cp -p "$www/sw.js.gz" "$tmp/sw.js.gz.old"; gzip -9nc "$www/sw.js" >"$www/sw.js.gz"; }
  touch "$www/sw.js" "$www"/sw.js.gz 2>/dev/null || true
  local code
  code="$(conditional)"
  [ "$code" = 200 ] && grep -q "next build" <(gzip -dcf <"$b") || fail "sw.js: a new worker is answered $code (ETag $tag, $modified)"
  cp -p "$tmp/sw.js.old" "$www/sw.js"
  [ ! -e "$tmp/sw.js.gz.old" ] || cp -p "$tmp/sw.js.gz.old" "$www/sw.js.gz"
}

start_nginx "$(free_port)"
nginx_port="$(awk '/listen/ { split($2, a, ":"); sub(/;/, "", a[2]); print a[2] }' "$tmp/nginx/nginx.conf")"
check_server nginx "http://127.0.0.1:$nginx_port/quirell" || failures=$((failures + 1))
start_apache "$(free_port)"
apache_port="$(awk '/^Listen/ { split($2, a, ":"); print a[2] }' "$tmp/apache/apache2.conf")"
check_server apache "http://127.0.0.1:$apache_port/quirell" || failures=$((failures + 1))
[ "$failures" -eq 0 ] || { echo "school servers: $failures failures"; exit 1; }
echo "school servers: ok"
