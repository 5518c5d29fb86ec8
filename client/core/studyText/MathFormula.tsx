import { memo, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { isInView, whenNearView } from './nearView';
import { isTypeset, typesetNodes, typesets } from './typeset';

interface MathFormulaProps {
  tex: string;
  display: boolean;
}

/**
 * One formula typeset by KaTeX, or its TeX source in a monospace face when it does not typeset.
 * The typeset nodes are built outside React and placed in the holder once per formula. A formula
 * not typeset before waits as an empty holder while it is out of view: whether it is in view is
 * read before the first paint, so the formulas in view are drawn in the first frame.
 */
export const MathFormula = memo(function MathFormula({ tex, display }: MathFormulaProps) {
  const [ready, setReady] = useState(() => isTypeset(tex, display));
  const typeset = useMemo(() => !ready || typesets(tex, display), [tex, display, ready]);
  const holder = useRef<HTMLSpanElement>(null);

  useLayoutEffect(() => {
    const element = holder.current;
    if (ready || !element) return;
    if (isInView(element)) {
      setReady(true);
      return;
    }
    return whenNearView(element, () => setReady(true));
  }, [ready]);

  useLayoutEffect(() => {
    const nodes = ready && typeset ? typesetNodes(tex, display) : null;
    if (nodes) holder.current?.replaceChildren(nodes);
  }, [tex, display, typeset, ready]);

  const className = display ? 'study-maths study-maths-display' : 'study-maths study-maths-inline';
  if (!typeset) {
    return (
      <code className={`${className} study-maths-source`} translate="no">
        {tex}
      </code>
    );
  }
  return <span ref={holder} className={className} translate="no" />;
});
