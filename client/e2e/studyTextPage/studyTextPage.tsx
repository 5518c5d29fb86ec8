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
}

declare global {
  interface Window {
    studyTextBench?: {
      first(seed: number): RenderTimes;
      rerender(): RenderTimes;
      remount(): RenderTimes;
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

  const timed = (work: () => void): RenderTimes => {
    const start = performance.now();
    flushSync(work);
    const rendered = performance.now();
    void container.offsetHeight;
    return { renderMs: rendered - start, withLayoutMs: performance.now() - start };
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
