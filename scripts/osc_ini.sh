# shellcheck shell=bash disable=SC2154  # $ini is set by the caller
# OSC.ini's section COM for scripts/run.sh, read and written as the programs do: the first
# [COM] section, keys in any case, blanks around '=' and quotes ignored; other lines, line
# breaks and the spelling of the key are kept. The caller sets $ini to the file's path.
# tests/link/tst_run_script_ini holds these functions to the programs' own reader and writer.
ini_edit() { # ini_edit get|set|del <key> [value]: get prints the value, set/del print the file
  [ -f "$ini" ] || { [ "$1" = get ] && return 0; }
  local final_break=0
  [ -s "$ini" ] && [ -z "$(tail -c 1 "$ini")" ] && final_break=1
  LC_ALL=C awk -v op="$1" -v key="$2" -v value="${3:-}" -v final_break="$final_break" '
    function trim(s) { sub(/^[ \t\r\v\f]+/, "", s); sub(/[ \t\r\v\f]+$/, "", s); return s }
    function lastpos(s, c,   i) { for (i = length(s); i > 0; i--) if (substr(s, i, 1) == c) return i; return 0 }
    # The line break after line i; the last line keeps having none unless a line follows.
    function brk(i, more) { return (i < NR || final_break) ? "\n" : (more ? eol : "") }
    { raw[NR] = $0 }
    END {
      eol = (NR > 0 && raw[1] ~ /\r$/) ? "\r\n" : "\n"
      start = 0; at = 0; filled = 0
      for (i = 1; i <= NR; i++) {
        t = raw[i]; if (i == 1) sub(/^\357\273\277/, "", t); t = trim(t)
        if (substr(t, 1, 1) == "[" && (c = lastpos(t, "]")) > 1) {
          if (start) break
          if (tolower(trim(substr(t, 2, c - 2))) == "com") start = filled = i
          continue
        }
        if (!start || t == "") continue
        filled = i
        # A key line is any other line but a comment; "Port" without "=" is the key Port.
        if (at || substr(t, 1, 1) == ";" || substr(t, 1, 1) == "[") continue
        e = index(t, "=")
        name = e ? trim(substr(t, 1, e - 1)) : t
        if (name != "" && tolower(name) == tolower(key)) at = i
      }
      if (op == "get") {
        if (!at || !index(raw[at], "=")) exit
        v = raw[at]; v = trim(substr(v, index(v, "=") + 1))
        q = substr(v, 1, 1)
        if (length(v) >= 2 && (q == "\"" || q == "\x27") && substr(v, length(v), 1) == q) v = substr(v, 2, length(v) - 2)
        print v
        exit
      }
      added = op == "set" && !at
      for (i = 1; i <= NR; i++) {
        if (i == at) {
          if (op == "del") continue
          v = raw[i]; cr = sub(/\r$/, "", v); e = index(v, "=")
          if (e) {
            rest = substr(v, e + 1)
            match(rest, /^[ \t\r\v\f]*/)
            v = substr(v, 1, e) substr(rest, 1, RLENGTH)
          } else {
            sub(/[ \t\r\v\f]+$/, "", v)
            v = v "="
          }
          printf "%s%s%s%s", v, value, cr ? "\r" : "", brk(i, 0)
          continue
        }
        printf "%s%s", raw[i], brk(i, added && (i <= filled || !start))
        if (added && start && i == filled) printf "%s=%s%s", key, value, eol
      }
      if (added && !start) printf "[COM]%s%s=%s%s", eol, key, value, eol
    }' "$ini"
}
ini_write() { # ini_write set|del <key> [value], in place (a link or the file's mode stays)
  local text
  text=$(ini_edit "$@"; echo .)
  printf '%s' "${text%.}" >"$ini"
}
ini_put_back() { # ini_put_back <key> <old value, empty: the key was missing>
  if [ -n "$2" ]; then ini_write set "$1" "$2"; else ini_write del "$1"; fi
}
# The port the program opens at start: Port with Settings, or Com 1 when either is missing or
# not one the program takes.
port_number() { # port_number <Port text>: digits, blanks around them allowed, 1 to 2^31-1
  local t=$1
  t=${t#"${t%%[![:space:]]*}"}
  t=${t%"${t##*[![:space:]]}"}
  [[ $t =~ ^0*([0-9]{1,10})$ ]] || return 1
  local n=$((10#${BASH_REMATCH[1]}))
  ((n >= 1 && n <= 2147483647)) && echo "$n"
}
valid_settings() { [[ $1 =~ ^[1-9][0-9]{0,8},[nN],[5-8],(1|1\.5|2)$ ]]; }
ini_opens() { # ini_opens <Port text> <Settings text>: prints the number of the port
  local n
  if n=$(port_number "$1") && valid_settings "$2"; then echo "$n"; else echo 1; fi
}
