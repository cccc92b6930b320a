// Products of transforms and points through them, by kind: identity and translation must cost a copy
// or three additions against the general kind's full product.
#include <benchmark/benchmark.h>

#include "XRD/algebra/Transform3D.h"

namespace {

Transform3D OfKind(int64_t kind) {
    Transform3D t;
    if (kind == kTransformTranslation) {
        t.SetTranslation(Vector3{1.0f, 2.0f, 3.0f});
    } else if (kind == kTransformGeneral) {
        t.MakeRotation(Vector3{1.0f, 2.0f, 3.0f}, 30.0f);
        t.matrix.rows[3] = Vector4{4.0f, 5.0f, 6.0f, 1.0f};
    }
    return t;
}

void BM_MultiplyTransforms(benchmark::State& state) {
    const Transform3D a = OfKind(state.range(0));
    const Transform3D b = OfKind(state.range(0) == kTransformIdentity ? int64_t{kTransformGeneral} : state.range(0));
    Transform3D out;
    for (auto _ : state) {
        MultiplyTransforms(&out, a, b);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_MultiplyTransforms)->Arg(kTransformIdentity)->Arg(kTransformTranslation)->Arg(kTransformGeneral);

void BM_TransformPoint(benchmark::State& state) {
    const Transform3D t = OfKind(state.range(0));
    Vector3 p{1.0f, 2.0f, 3.0f};
    for (auto _ : state) {
        TransformPoint(&p, p, t);
        benchmark::DoNotOptimize(p);
        p.x = 1.0f;
    }
}
BENCHMARK(BM_TransformPoint)->Arg(kTransformIdentity)->Arg(kTransformTranslation)->Arg(kTransformGeneral);

}  // namespace
