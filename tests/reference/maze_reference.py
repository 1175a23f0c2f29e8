#!/usr/bin/env python3
"""A second, independent model of the generators and the solver, written from their rules in
plain Python, compared with what maze-dump prints for random seeds, sizes and action lists.

usage: maze_reference.py MAZE_DUMP [PICK_SEED] [CASES] [LARGEST_WIDTH LARGEST_HEIGHT [ALGORITHMS]]

By default the sizes are the program's, up to 22 x 10, and all five algorithms; larger sizes and a
list of algorithm numbers (such as 34) check the generators beyond them.
"""
import bisect, subprocess, sys, random as pyrandom

class MT:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.mt[0] = seed & 0xffffffff
        for i in range(1, 624):
            self.mt[i] = (1812433253 * (self.mt[i-1] ^ (self.mt[i-1] >> 30)) + i) & 0xffffffff
        self.i = 624
        self.draws = 0
    def gen(self):
        if self.i >= 624:
            for k in range(624):
                y = (self.mt[k] & 0x80000000) | (self.mt[(k+1) % 624] & 0x7fffffff)
                self.mt[k] = self.mt[(k+397) % 624] ^ (y >> 1) ^ (0x9908b0df if y & 1 else 0)
            self.i = 0
        y = self.mt[self.i]; self.i += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9d2c5680
        y ^= (y << 15) & 0xefc60000
        y ^= y >> 18
        return y & 0xffffffff
    def u(self):
        self.draws += 1
        return self.gen() * (2.0 ** -32)

E, S, W, N = 1, 2, 4, 8

class Board:
    def __init__(self, cc, rc):
        self.cc, self.rc = cc, rc
        self.f = [[15] * rc for _ in range(cc)]
        self.parent = {}
    def clear(self, x, y, b): self.f[x][y] &= ~b
    def set(self, x, y, b): self.f[x][y] |= b
    def carve(self, x, y, d):
        if d == 0: self.clear(x, y, E); self.clear(x+1, y, W)
        elif d == 1: self.clear(x, y, S); self.clear(x, y+1, N)
        elif d == 2: self.clear(x, y, W); self.clear(x-1, y, E)
        else: self.clear(x, y, N); self.clear(x, y-1, S)

def binary(b, r):
    for x in range(1, b.cc - 1):
        for y in range(1, b.rc - 1):
            if r.u() > 0.5: b.carve(x, y, 0)
            else: b.carve(x, y, 1)
    for x in range(1, b.cc):
        b.clear(x, b.rc-1, E); b.clear(x, b.rc-1, W)
    for y in range(1, b.rc):
        b.clear(b.cc-1, y, S); b.clear(b.cc-1, y, N)
    b.set(b.cc-1, 1, N); b.set(1, b.rc-1, W); b.set(b.cc-1, b.rc-1, E); b.set(b.cc-1, b.rc-1, S)

def tr(u, n): return int(u * n)

def subdivision(b, r):
    for x in range(b.cc):
        for y in range(b.rc):
            b.f[x][y] &= ~15
    def divide(t, l, rr, bb):
        if rr - l <= 1 or bb - t <= 1: return
        wx = l + 1 + tr(r.u(), rr - l - 1)
        wy = t + 1 + tr(r.u(), bb - t - 1)
        for y in range(t+1, bb+1): b.set(wx, y, E); b.set(wx+1, y, W)
        for x in range(l+1, rr+1): b.set(x, wy, S); b.set(x, wy+1, N)
        k = tr(r.u(), 4)
        def up():
            gy = t + 1 + tr(r.u(), wy - t - 1); b.clear(wx, gy, E); b.clear(wx+1, gy, W)
        def lo():
            gy = wy + 1 + tr(r.u(), bb - wy - 1); b.clear(wx, gy, E); b.clear(wx+1, gy, W)
        def le():
            gx = l + 1 + tr(r.u(), wx - l - 1); b.clear(gx, wy, S); b.clear(gx, wy+1, N)
        def ri():
            gx = wx + 1 + tr(r.u(), rr - wx - 1); b.clear(gx, wy, S); b.clear(gx, wy+1, N)
        for g in [[up, lo, ri], [up, le, ri], [up, lo, le], [le, lo, ri]][k]: g()
        divide(t, l, wx, wy); divide(t, wx, rr, wy); divide(wy, l, wx, bb); divide(wy, wx, rr, bb)
    divide(0, 0, b.cc - 1, b.rc - 1)
    for x in range(b.cc): b.set(x, 1, N); b.set(x, b.rc-1, S)
    for y in range(b.rc): b.set(1, y, W); b.set(b.cc-1, y, E)

def dfs(b, r):
    Wd, H = b.cc - 1, b.rc - 1
    total, count = Wd * H, 1
    px = tr(r.u(), Wd) + 1; py = tr(r.u(), H) + 1
    trail = []
    while count < total:
        opn = [px < b.cc-1 and b.f[px+1][py] & 15 == 15,
               py < b.rc-1 and b.f[px][py+1] & 15 == 15,
               px >= 2 and b.f[px-1][py] & 15 == 15,
               py >= 2 and b.f[px][py-1] & 15 == 15]
        if not any(opn):
            px, py = trail.pop(); continue
        d = tr(r.u(), 4)
        if not opn[d]:
            for k in (1, 2, 3):
                if opn[(d+k) % 4]: d = (d+k) % 4; break
        b.carve(px, py, d)
        trail.append((px, py))
        px, py = [(px+1, py), (px, py+1), (px-1, py), (px, py-1)][d]
        count += 1

def pick(seq_len, r):
    """The end-biased pick: an index into a container of seq_len elements."""
    s = seq_len
    front = r.u() > 0.5
    n = int(s * r.u()) // 2
    d = n - 1 if n >= 2 else 0
    return d if front else s - 1 - d

def prim(b, r):
    # Column by column, then down each column: the order of the key x * 64 + y wherever that key
    # is defined (fewer than 64 rows), and still an order beyond it.
    unreached = set((x, y) for x in range(1, b.cc) for y in range(1, b.rc))
    inmaze, frontier = set(), []
    i = pick(len(unreached), r)
    pos = sorted(unreached)[i]; unreached.remove(pos); inmaze.add(pos)
    def nbrs(p):
        x, y = p; out = []
        if x < b.cc - 1: out.append((0, (x+1, y)))
        if y < b.rc - 1: out.append((1, (x, y+1)))
        if x > 1: out.append((2, (x-1, y)))
        if y > 1: out.append((3, (x, y-1)))
        return out
    for _, q in nbrs(pos):
        unreached.remove(q); bisect.insort(frontier, q)
    while frontier:
        i = pick(len(frontier), r)
        pos = frontier.pop(i); inmaze.add(pos)
        for _, q in nbrs(pos):
            if q in unreached:
                unreached.remove(q); bisect.insort(frontier, q)
        flag = [False] * 4
        for d, q in nbrs(pos):
            if q in inmaze: flag[d] = True
        if not any(flag): continue
        d = tr(r.u(), 4)
        if not flag[d]:
            for k in (1, 2, 3):
                if flag[(d+k) % 4]: d = (d+k) % 4; break
        b.carve(pos[0], pos[1], d)

def kruskal(b, r):
    edges = []; remaining = 0
    for x in range(1, b.cc - 1):
        for y in range(1, b.rc - 1):
            edges.append((x, y, 1)); edges.append((x, y, 0)); remaining += 1
    for y in range(1, b.rc - 1):
        edges.append((b.cc - 1, y, 0)); remaining += 1
    for x in range(1, b.cc - 1):
        edges.append((x, b.rc - 1, 1)); remaining += 1
    parent = {}
    def find(c):
        while parent.get(c, c) != c: c = parent[c]
        return c
    while remaining > 0:
        i = pick(len(edges), r)
        x, y, o = edges[i]
        a = (x, y); bb = (x+1, y) if o == 1 else (x, y+1)
        ra = find(a); rb = find(bb)
        if ra != rb:
            parent[find(a)] = find(bb)
            b.carve(x, y, 0 if o == 1 else 1)
            remaining -= 1
        del edges[i]

def solve(b):
    gx, gy = b.cc - 1, b.rc - 1
    x, y = 1, 1; stack = []
    ms = lambda x, y: b.f[x][y] >> 4
    while (x, y) != (gx, gy):
        b.f[x][y] |= 0x10
        c = b.f[x][y]
        st = [4] * 4
        if not x >= b.cc - 1 and not c & E: st[0] = ms(x+1, y)
        if not y >= b.rc - 1 and not c & S: st[1] = ms(x, y+1)
        if not x <= 1 and not c & W: st[2] = ms(x-1, y)
        if not y <= 1 and not c & N: st[3] = ms(x, y-1)
        moves = [(x+1, y), (x, y+1), (x-1, y), (x, y-1)]
        if 0 in st:
            d = st.index(0); stack.append((x, y)); x, y = moves[d]
        elif 1 in st:
            b.f[x][y] |= 0x20; d = st.index(1); stack.append((x, y)); x, y = moves[d]
        else:
            b.f[x][y] |= 0x20
            if not stack: return
            x, y = stack.pop()
    b.f[gx][gy] |= 0x10

GENS = [binary, subdivision, dfs, prim, kruskal]

def run(seed, actions):
    r = MT(seed); out = []; b = None
    for a in actions:
        if a == "solve":
            if b: solve(b)
        else:
            _, i, wh = a.split(":"); w, h = map(int, wh.split("x"))
            b = Board(w + 1, h + 1); GENS[int(i)](b, r)
        out.append("# " + a)
        if b:
            for y in range(1, b.rc):
                out.append(" ".join(str(b.f[x][y]) for x in range(1, b.cc)))
        out.append("draws %d" % r.draws)
    return "\n".join(out) + "\n"

if __name__ == "__main__":
    dump = sys.argv[1]
    rng = pyrandom.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    largest_w, largest_h = (int(sys.argv[4]), int(sys.argv[5])) if len(sys.argv) > 5 else (22, 10)
    algorithms = [int(a) for a in sys.argv[6]] if len(sys.argv) > 6 else list(range(5))
    bad = 0
    for trial in range(int(sys.argv[3]) if len(sys.argv) > 3 else 300):
        seed = rng.randrange(2**32)
        acts = []
        for _ in range(rng.randint(1, 6)):
            acts.append("gen:%d:%dx%d" % (rng.choice(algorithms), rng.randint(1, largest_w),
                                          rng.randint(1, largest_h)))
            for _ in range(rng.randint(0, 3)): acts.append("solve")
        got = subprocess.run([dump, str(seed)] + acts, capture_output=True, text=True).stdout
        want = run(seed, acts)
        if got != want:
            bad += 1
            if bad < 4:
                print("MISMATCH seed", seed, acts)
                gl, wl = got.splitlines(), want.splitlines()
                for k in range(max(len(gl), len(wl))):
                    g = gl[k] if k < len(gl) else None; w = wl[k] if k < len(wl) else None
                    if g != w: print(" line", k, "got", g, "want", w); break
    print("mismatches:", bad)
    sys.exit(1 if bad else 0)
