# Shared by the install checks: the arguments, a scratch folder removed at the end
# ($scratch), and fail(), which counts a failure and goes on.
build=${1:?usage: $0 BUILD_DIR VERSION}
version=${2:?usage: $0 BUILD_DIR VERSION}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Compares a sorted file list with installed_files.txt: the entries that go where
# `places` says (a pattern of the second column: "zarvo", "zarvo|development", ...),
# each with `prefix` in front. Headers under include/aurivo/ may come in any number.
check_file_list() { # prefix actual-list what places
  local expected missing unexpected
  expected=$(grep -v '^#' "$here/installed_files.txt" | awk -v places="^($4)$" '$2 ~ places { print $1 }' |
    sed "s|^|$1|" | sort)
  missing=$(comm -23 <(echo "$expected") <(echo "$2"))
  [ -z "$missing" ] || fail "missing from the $3: $missing"
  unexpected=$(comm -13 <(echo "$expected") <(echo "$2") | grep -v "^${1}include/aurivo/.*\.h$" || true)
  [ -z "$unexpected" ] || fail "in the $3 but not listed: $unexpected"
}
