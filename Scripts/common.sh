# What the scripts in this folder share. Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything that configuring and building any preset needs, by its name in Debian.
build_packages=(
	g++ cmake ninja-build pkgconf ca-certificates locales
	libcurl4-openssl-dev libssl-dev libcpp-httplib-dev nlohmann-json3-dev libutfcpp-dev libsimpleini-dev
	libgtest-dev libgmock-dev
)

# Installs those of the named packages that are missing. Touches the network only if there is one.
install_packages() {
	if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
		echo "This system has no apt. Should the next step fail, install its equivalents of: $*" >&2
		return
	fi

	local installed package missing=() as_root=()
	installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
	for package; do
		grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
	done
	((${#missing[@]})) || return 0

	echo "Installing ${missing[*]}" >&2
	((EUID == 0)) || as_root=(sudo)
	# One unreachable package source need not stop us; the installation tells whether it mattered.
	"${as_root[@]}" apt-get update -qq >&2 </dev/null || true
	if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
		apt-get install -qq --no-install-recommends -o DPkg::Lock::Timeout=120 "${missing[@]}" >&2 </dev/null; then
		echo "Could not install the packages. As root, run: apt-get install ${missing[*]}" >&2
		return 1
	fi
}

# build PRESET [TARGET]
build() {
	local preset=$1 target=${2:-all}
	install_packages "${build_packages[@]}"
	[[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING
	cmake --build "$root/build/$preset" --target "$target"
}
