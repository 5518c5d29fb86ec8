import { useEffect, useState } from 'react';
import { UpdateControl } from './updateControl';
import type { UpdateView } from './updateControl';
import { hostUpdater } from './updater';

const INITIAL_VIEW: UpdateView = { state: 'idle', version: null, busy: false };

/** One update control for the life of the component: an automatic check when it appears, its handle closed when it goes. */
export function useUpdateControl(): { view: UpdateView; control: UpdateControl | null } {
  const [view, setView] = useState<UpdateView>(INITIAL_VIEW);
  const [control, setControl] = useState<UpdateControl | null>(null);

  useEffect(() => {
    const created = new UpdateControl(hostUpdater, setView);
    setControl(created);
    setView(created.current);
    void created.check(false);
    return () => created.dispose();
  }, []);

  return { view, control };
}
