/**
 * A page of study text for Chromium checks: the sample lesson with one figure of each kind, or,
 * with "?bench" in the address, an empty page that measures a long lesson on request.
 */
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import type { Root } from 'react-dom/client';
import '../../assets/styles/base.css';
import { StudyBlocks, StudyFigure } from '../../core/studyText/index.ts';
import { benchLesson, SAMPLE_FIGURES, SAMPLE_LESSON } from './lessonSample.ts';
import './studyTextPage.css';

function Sample() {
  return (
    <main className="sample">
      <article className="sample-lesson">
        <StudyBlocks text={SAMPLE_LESSON} />
      </article>
      <section className="sample-figures">
        {SAMPLE_FIGURES.map((figure, index) => (
          <StudyFigure key={index} figure={figure} />
        ))}
      </section>
    </main>
  );
}

export interface RenderTimes {
  /** Rendering and committing the lesson's DOM, in milliseconds. */
  renderMs: number;
  /** The same, plus the style and layout it forces. */
  withLayoutMs: number;
  /** The same, until the next frame has been drawn. */
  paintedMs: number;
  /** Until every formula, far from the view too, has been typeset. */
  completeMs: number;
}

declare global {
  interface Window {
    studyTextBench?: {
      first(seed: number): Promise<RenderTimes>;
      rerender(): Promise<RenderTimes>;
      remount(): Promise<RenderTimes>;
    };
  }
}

function installBench(container: HTMLElement) {
  let root: Root | null = null;
  let text = '';
  let redraw: (() => void) | null = null;

  function Lesson({ lesson }: { lesson: string }) {
    const [, setTick] = useState(0);
    redraw = () => setTick((tick) => tick + 1);
    return <StudyBlocks text={lesson} />;
  }

  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const timed = async (work: () => void): Promise<RenderTimes> => {
    const start = performance.now();
    flushSync(work);
    const rendered = performance.now();
    void container.offsetHeight;
    const laidOut = performance.now();
    // The second frame callback runs once the first frame after the render has been drawn.
    await nextFrame();
    await nextFrame();
    const painted = performance.now();
    while (container.querySelector('span.study-maths:empty')) await nextFrame();
    return { renderMs: rendered - start, withLayoutMs: laidOut - start, paintedMs: painted - start, completeMs: performance.now() - start };
  };
  const mount = () => {
    root?.unmount();
    root = createRoot(container);
    const fresh = root;
    return timed(() => fresh.render(<Lesson lesson={text} />));
  };

  window.studyTextBench = {
    first(seed) {
      text = benchLesson(seed);
      return mount();
    },
    rerender: () => timed(() => redraw?.()),
    remount: mount,
  };
}

const container = document.getElementById('root')!;
if (new URLSearchParams(location.search).has('bench')) installBench(container);
else createRoot(container).render(<Sample />);
