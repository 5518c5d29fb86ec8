import { memo, useLayoutEffect, useMemo, useRef } from 'react';
import { typesetNodes, typesets } from './typeset';

interface MathFormulaProps {
  tex: string;
  display: boolean;
}

/**
 * One formula typeset by KaTeX, or its TeX source in a monospace face when it does not typeset.
 * The typeset nodes are built outside React and placed in the holder once per formula.
 */
export const MathFormula = memo(function MathFormula({ tex, display }: MathFormulaProps) {
  const typeset = useMemo(() => typesets(tex, display), [tex, display]);
  const holder = useRef<HTMLSpanElement>(null);

  useLayoutEffect(() => {
    const nodes = typeset ? typesetNodes(tex, display) : null;
    if (nodes) holder.current?.replaceChildren(nodes);
  }, [tex, display, typeset]);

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
